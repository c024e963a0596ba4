import Dustwane
import QtQuick
import QtQuick.Layouts

// A short note that the desktop did not take a request, with a button that
// copies what could not be opened. Shown while `message` is not empty.
Rectangle {
    id: notice

    property string message
    property string copyLabel: qsTr("Copy Path")
    property string copiedLabel: qsTr("Path Copied")
    property bool copied: false
    signal copyRequested()
    signal dismissed()

    visible: message.length > 0
    onMessageChanged: copied = false
    // Read out as it appears.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: "white"
    border.width: 1
    border.color: Theme.wine

    // A soft shadow: it floats over the page.
    Rectangle {
        z: -1
        x: -1
        y: 3
        width: parent.width + 2
        height: parent.height
        radius: parent.radius + 1
        color: Qt.rgba(0, 0, 0, 0.10)
    }

    RowLayout {
        id: row
        x: 16
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        SymbolIcon {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            symbol: "exclamationmark.circle"
            color: Theme.wine
        }
        Text {
            objectName: "failureMessage"
            Layout.fillWidth: true
            text: notice.message
            color: Theme.deepNavy
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        ActionButton {
            objectName: "failureCopyButton"
            kind: "bordered"
            symbol: notice.copied ? "checkmark.circle" : ""
            text: notice.copied ? notice.copiedLabel : notice.copyLabel
            onClicked: {
                notice.copyRequested()
                notice.copied = true
            }
        }
        ActionButton {
            objectName: "failureDismissButton"
            kind: "link"
            tint: Theme.slate
            symbol: "xmark"
            tip: qsTr("Dismiss")
            Accessible.name: qsTr("Dismiss")
            onClicked: notice.dismissed()
        }
    }
}
