import Dustwane
import QtQuick

// The standard white card: content with 20-point margins on a rounded white
// background, a light-grey outline and a soft shadow.
Item {
    id: panel

    default property alias content: holder.data
    property real margin: 20

    implicitWidth: holder.implicitWidth + 2 * margin
    implicitHeight: holder.implicitHeight + 2 * margin

    // Soft shadow: a few faint layers below the card.
    Repeater {
        model: 4
        Rectangle {
            required property int index
            x: -index
            y: 2 - index + 1
            width: panel.width + 2 * index
            height: panel.height + 2 * index
            radius: 18 + index
            color: Qt.rgba(0, 0, 0, 0.03 / (index + 1))
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "white"
        border.color: Theme.lightGrey
        border.width: 1
    }

    Column {
        id: holder
        x: panel.margin
        y: panel.margin
        width: panel.width - 2 * panel.margin
    }
}
