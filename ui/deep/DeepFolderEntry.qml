import QtQuick
import QtQuick.Layouts
import Dustwane

// One of the largest folders: collapsed to its name and size; opened, its
// path, file count, reveal button and every child entry.
DeepDisclosure {
    id: entry
    accessibleName: name
    accessibleDescription: sizeText

    property string name
    property string sizeText
    property real share
    property string pathText
    property var pathBytes
    property string countedText
    property var childEntries: []
    property PlatformWords words
    signal reveal(var pathBytes)

    header: Column {
        width: entry.width - 22
        spacing: 5
        RowLayout {
            width: parent.width
            Text {
                Layout.fillWidth: true
                text: entry.name
                elide: Text.ElideMiddle
                color: Theme.deepNavy
                font.pixelSize: 14
                font.bold: true
            }
            Text {
                text: entry.sizeText
                color: Theme.slate
                font.family: "monospace"
                font.pixelSize: 13
            }
        }
        SizeBar {
            objectName: "folderSizeBar"
            width: parent.width
            share: entry.share
        }
    }

    body: Component {
        Column {
            spacing: 6
            TextEdit {
                width: parent.width
                text: entry.pathText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                textFormat: TextEdit.PlainText
                color: Theme.secondary
                font.pixelSize: 12
            }
            Text {
                width: parent.width
                text: entry.countedText
                wrapMode: Text.Wrap
                color: Theme.deepNavy
                font.pixelSize: 12
            }
            QuimblesButton {
                kind: "link"
                symbol: "folder"
                text: entry.words ? entry.words.showFolderInFileManager : ""
                // Named with its target: a list holds many of these.
                Accessible.name: qsTr("%1 · %2", "a button, then what it acts on").arg(text).arg(entry.pathText)
                Accessible.description: entry.pathText
                onClicked: entry.reveal(entry.pathBytes)
            }
            Repeater {
                model: entry.childEntries
                delegate: Column {
                    required property var modelData
                    width: parent.width
                    RowLayout {
                        width: parent.width
                        spacing: 12
                        Text {
                            Layout.fillWidth: true
                            text: modelData.name
                            maximumLineCount: 2
                            wrapMode: Text.WrapAnywhere
                            elide: Text.ElideRight
                            color: Theme.deepNavy
                            font.pixelSize: 13
                        }
                        Text {
                            text: modelData.sizeText
                            color: Theme.slate
                            font.family: "monospace"
                            font.pixelSize: 12
                        }
                        QuimblesButton {
                            kind: "link"
                            text: entry.words ? entry.words.fileManagerButton : ""
                            // Named with its target: a list holds many of these.
                            Accessible.name: qsTr("%1 · %2", "a button, then what it acts on").arg(text).arg(modelData.name)
                            Accessible.description: modelData.name
                            onClicked: entry.reveal(modelData.pathBytes)
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: Theme.rowSeparator }
                }
            }
        }
    }
}
