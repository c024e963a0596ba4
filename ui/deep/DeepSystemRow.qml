import QtQuick
import QtQuick.Layouts
import Dustwane

// One finding of what the system keeps: title and size, its figures, why
// it can go, the command to copy (never run here), its largest items and
// the reveal button for its place.
Column {
    id: row

    property string title
    property string summary
    property string sizeText
    property string reason
    property var commands: []
    property var items: []
    property string moreText
    property string pathText
    property var pathBytes
    // The group's fixed words (DeepReport.systemWords).
    property var systemWords: ({})
    property PlatformWords words
    signal reveal(var pathBytes)
    signal copy(string command)

    spacing: 7
    topPadding: 10
    bottomPadding: 10

    RowLayout {
        width: parent.width
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: row.title
            wrapMode: Text.Wrap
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
        objectName: "systemSummary"
        width: parent.width
        text: row.summary
        wrapMode: Text.Wrap
        color: Theme.wine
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
        title: row.systemWords.why || ""
        body: row.reason
    }
    NoteBlock {
        width: parent.width
        topPadding: 4
        title: row.commands.length > 1 ? (row.systemWords.commandsInOrder || "") : (row.systemWords.command || "")
    }
    Repeater {
        model: row.commands
        delegate: Rectangle {
            id: commandBox
            required property var modelData
            objectName: "systemCommand"
            x: 14
            width: row.width - 14
            height: commandLine.implicitHeight + 14
            radius: 8
            color: Theme.groupFill
            border.color: Theme.groupBorder
            RowLayout {
                id: commandLine
                x: 10
                y: 7
                width: parent.width - 20
                spacing: 10
                TextEdit {
                    objectName: "systemCommandText"
                    Layout.fillWidth: true
                    text: commandBox.modelData.text
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    color: Theme.deepNavy
                    font.family: "monospace"
                    font.pixelSize: 12
                }
                QuimblesButton {
                    objectName: "copyCommand"
                    Layout.alignment: Qt.AlignTop
                    kind: "link"
                    symbol: "doc.on.doc"
                    text: row.systemWords.copy || ""
                    hint: row.systemWords.copyHint || ""
                    Accessible.name: row.systemWords.copyHint || ""
                    Accessible.description: commandBox.modelData.text
                    onClicked: row.copy(commandBox.modelData.text)
                }
            }
        }
    }
    Column {
        x: 14
        width: row.width - 14
        spacing: 2
        visible: row.items.length > 0
        Repeater {
            model: row.items
            delegate: RowLayout {
                required property var modelData
                objectName: "systemItem"
                width: parent.width
                spacing: 10
                Text {
                    Layout.fillWidth: true
                    text: modelData.name
                    elide: Text.ElideMiddle
                    color: Theme.deepNavy
                    font.pixelSize: 12
                }
                Text {
                    text: modelData.sizeText
                    color: Theme.slate
                    font.family: "monospace"
                    font.pixelSize: 12
                }
            }
        }
        Text {
            visible: row.moreText.length > 0
            text: row.moreText
            color: Theme.secondary
            font.pixelSize: 12
            font.italic: true
        }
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
