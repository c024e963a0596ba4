import QtQuick
import QtQuick.Layouts
import Dustwane

// One lead of the report: name and size, caution, path, the two notes and
// the reveal button.
Column {
    id: row

    property string name
    property string sizeText
    property string caution
    property bool cautionIsWarning
    property string pathText
    property var pathBytes
    property string whatIFound
    property string beforeRemoval
    property PlatformWords words
    signal reveal(var pathBytes)

    spacing: 7
    topPadding: 10
    bottomPadding: 10

    RowLayout {
        width: parent.width
        spacing: 12
        TextEdit {
            Layout.fillWidth: true
            text: row.name
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            color: Theme.deepNavy
            font.pixelSize: 15
            font.bold: true
        }
        Text {
            Layout.alignment: Qt.AlignTop
            text: row.sizeText
            color: Theme.slate
            font.family: "monospace"
            font.pixelSize: 13
        }
    }
    Text {
        objectName: "cautionLabel"
        text: row.caution
        color: row.cautionIsWarning ? Theme.wine : Theme.slate
        font.pixelSize: 12
        font.bold: true
    }
    TextEdit {
        width: parent.width
        text: row.pathText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.WrapAnywhere
        textFormat: TextEdit.PlainText
        color: Theme.secondary
        font.pixelSize: 12
    }
    NoteBlock {
        width: parent.width
        topPadding: 4
        title: qsTr("What I found")
        body: row.whatIFound
    }
    NoteBlock {
        width: parent.width
        topPadding: 4
        title: qsTr("Before considering removal")
        body: row.beforeRemoval
    }
    QuimblesButton {
        kind: "link"
        symbol: "folder"
        text: row.words ? row.words.showInFileManager : ""
        // Named with its target: a list holds many of these.
        Accessible.name: qsTr("%1 · %2", "a button, then what it acts on").arg(text).arg(row.pathText)
        Accessible.description: row.pathText
        onClicked: row.reveal(row.pathBytes)
    }
}
