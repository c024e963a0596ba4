import Dustwane
import QtQuick

// The fixed bar above the scrolling content.
Rectangle {
    id: bar

    color: "white"
    implicitHeight: titles.implicitHeight + 32

    Column {
        id: titles
        x: 24
        y: 16
        width: bar.width - 48
        spacing: 3
        Text {
            text: qsTr("THE GRAND INSPECTION")
            color: Theme.wine
            font.pixelSize: 11
            font.bold: true
            font.letterSpacing: 2
        }
        Text {
            width: parent.width
            text: qsTr("Housekeeping, with permission")
            color: Theme.slate
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.Wrap
        }
    }

    Divider {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
