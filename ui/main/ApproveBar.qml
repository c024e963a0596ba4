import Dustwane
import QtQuick

// The bottom bar: the one way to ask for a cleanup.
Rectangle {
    id: bar

    required property ContentView view

    color: "white"
    implicitHeight: Math.max(approve.implicitHeight, 24) + 26

    Divider {
        width: parent.width
    }

    IconLabel {
        x: 23
        anchors.verticalCenter: parent.verticalCenter
        symbol: "lock.shield"
        symbolColor: Palette.wine
        text: "No unattended cleanup. Ever."
        color: Palette.deepNavy
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 23
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Text {
            objectName: "selectedCountText"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.view.selectedCount + " selected"
            color: Palette.secondary
            font.pixelSize: 13
        }
        ActionButton {
            id: approve
            objectName: "approveButton"
            kind: "prominent"
            text: "Move Approved Items to Trash"
            enabled: bar.view.canApprove
            onClicked: bar.view.askForCleanup()
        }
    }
}
