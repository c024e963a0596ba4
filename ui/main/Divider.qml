import Dustwane
import QtQuick

Rectangle {
    property real strength: 1
    implicitHeight: 1
    height: 1
    color: Theme.lightGrey
    opacity: 0.8 * strength
}
