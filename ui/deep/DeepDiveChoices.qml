import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dustwane

// A dive somewhere else than the usual areas: a folder chosen in the
// chooser, or one of the mounted local disks with its figures.
Column {
    id: choices

    property DeepScreenState screenState

    spacing: 8

    Component.onCompleted: if (screenState) screenState.refreshDisks()

    Text {
        text: qsTr("Or dive somewhere else")
        color: Theme.slate
        font.pixelSize: 15
        font.bold: true
    }
    Flow {
        width: parent.width
        spacing: 10
        QuimblesButton {
            objectName: "diveIntoFolder"
            symbol: "folder.badge.magnifyingglass"
            text: qsTr("Dive into Another Folder…")
            visible: choices.screenState && choices.screenState.folderChoiceAvailable
            enabled: choices.screenState && choices.screenState.beginEnabled
            onClicked: choices.screenState.diveIntoAnotherFolder()
        }
        CheckBox {
            id: oneFileSystem
            objectName: "oneFileSystem"
            text: qsTr("Stay on the chosen folder’s disk")
            checked: choices.screenState ? choices.screenState.oneFileSystem : true
            onToggled: if (choices.screenState) choices.screenState.oneFileSystem = checked
            FocusRing { shown: oneFileSystem.visualFocus; controlRadius: 6 }
        }
    }
    Repeater {
        model: choices.screenState ? choices.screenState.localDisks : []
        delegate: RowLayout {
            required property var modelData
            width: choices.width
            spacing: 12
            SymbolIcon {
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                symbol: "internaldrive"
                color: Theme.slate
            }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    text: modelData.name
                    color: Theme.deepNavy
                    font.pixelSize: 13
                    font.bold: true
                }
                SizeBar {
                    width: Math.min(parent.width, 360)
                    share: modelData.share
                }
                Text {
                    width: parent.width
                    text: modelData.detail
                    elide: Text.ElideRight
                    color: Theme.secondary
                    font.pixelSize: 12
                }
            }
            QuimblesButton {
                text: qsTr("Dive into This Disk")
                Accessible.name: qsTr("Dive into %1").arg(modelData.name)
                Accessible.description: modelData.detail
                enabled: choices.screenState && choices.screenState.beginEnabled
                onClicked: choices.screenState.diveInto(modelData.pointBytes)
            }
        }
    }
}
