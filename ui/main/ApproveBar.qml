import Dustwane
import QtQuick
import QtQuick.Layouts

// The bottom bar: the one way to ask for a cleanup. When narrow, the message
// on the left gives way (it wraps, then elides) so that nothing overlaps.
Rectangle {
    id: bar

    required property ContentView view

    color: "white"
    implicitHeight: Math.max(approve.implicitHeight, 24) + 26

    Divider {
        width: parent.width
    }

    RowLayout {
        x: 23
        width: parent.width - 46
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16
        Row {
            Layout.fillWidth: true
            spacing: 7
            SymbolIcon {
                id: lock
                anchors.verticalCenter: parent.verticalCenter
                width: 17
                height: 17
                symbol: "lock.shield"
                color: Theme.wine
            }
            Text {
                objectName: "approveBarMessage"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - lock.width - parent.spacing)
                text: qsTr("No unattended cleanup. Ever.")
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.deepNavy
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }
        Text {
            objectName: "selectedCountText"
            text: qsTr("%n selected", "", bar.view.screen.approvalCount)
            color: Theme.secondary
            font.pixelSize: 13
        }
        ActionButton {
            id: approve
            objectName: "approveButton"
            kind: "prominent"
            text: qsTr("Move Approved Items to Trash")
            enabled: bar.view.screen.canApprove
            onClicked: bar.view.screen.askForCleanup()
        }
    }
}
