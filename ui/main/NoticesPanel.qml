import Dustwane
import QtQuick

// The staff notes of the last scan.
QuimblesPanel {
    id: notices

    required property ContentView view

    Column {
        width: parent.width
        spacing: 10
        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, clearButton.implicitHeight)
            IconLabel {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                symbol: "info.circle"
                symbolColor: Theme.wine
                text: qsTr("A note from the staff")
                color: Theme.slate
                font.pixelSize: 15
                font.bold: true
            }
            ActionButton {
                id: clearButton
                objectName: "clearMessagesButton"
                anchors.right: parent.right
                kind: "bordered"
                symbol: "xmark.circle"
                text: qsTr("Clear Messages")
                tip: qsTr("Dismiss these inspection notices. This does not change file permissions or remove any files.")
                onClicked: notices.view.screen.dismissNotices()
            }
        }
        Repeater {
            model: notices.view.screen.notices
            SelectableText {
                required property string modelData
                objectName: "noticeLine"
                width: parent.width
                text: modelData
            }
        }
    }
}
