import Dustwane
import QtQuick

// Where the keyboard is: a ring around the control that Tab or Shift-Tab
// brought the focus to (its visual focus), wine on the light pages and
// light grey on the ink-navy sidebar. A child of the control, or of the item
// it should surround.
Rectangle {
    objectName: "focusRing"

    property bool shown: false
    property bool onDark: false
    property real gap: 3
    property real controlRadius: 8
    // Round a control filled with the ring's own colour: darker and wider,
    // so that it stands apart from the fill.
    property bool aroundFill: false

    anchors.fill: parent
    anchors.margins: -gap
    z: 100
    visible: shown
    radius: controlRadius + gap
    color: "transparent"
    border.width: aroundFill ? 3 : 2
    border.color: onDark ? Theme.lightGrey : aroundFill ? Theme.deepNavy : Theme.wine
}
