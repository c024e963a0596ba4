import QtQuick
import Dustwane

// A size drawn as a bar: `share` (0 to 1) of the full width, on a faint
// track, so that sizes of one list compare at a glance.
Item {
    id: bar

    property real share: 0
    property color fillColor: Theme.slate

    implicitHeight: 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.lightGrey
        opacity: 0.55
    }
    Rectangle {
        objectName: "sizeBarFill"
        // A size above nothing stays visible, however small beside the largest.
        width: bar.share > 0 ? Math.max(bar.height, bar.width * bar.share) : 0
        height: parent.height
        radius: height / 2
        color: bar.fillColor
    }
}
