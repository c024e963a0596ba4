import QtQuick
import QtQuick.Controls
import Dustwane

// The sidebar's way into the Deep Inspection. Pressing it only asks to show
// the deep screen; no run starts.
AbstractButton {
    id: card

    property bool selected: false
    signal activated()

    hoverEnabled: true
    padding: 14
    implicitWidth: 280
    implicitHeight: face.implicitHeight + topPadding + bottomPadding

    ToolTip.visible: hovered
    ToolTip.text: qsTr("A thorough read-only examination of accessible locations. May take considerable time.")
    ToolTip.delay: 600
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Deep Inspection")
    Accessible.description: warning.text + ". " + ToolTip.text
    Accessible.selectable: true
    Accessible.selected: selected

    // A screen reader's press acts as a click (Qt Quick 6.4 does nothing).
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        shown: card.visualFocus
        onDark: true
        controlRadius: 12
    }

    onClicked: activated()

    background: Rectangle {
        radius: 12
        color: Qt.rgba(1, 1, 1, card.down ? 0.10 : (card.hovered ? 0.06 : 0.03))
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, card.selected ? 0.65 : 0.16)
    }

    contentItem: Column {
        id: face
        spacing: 5
        Row {
            spacing: 9
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                symbol: "water.waves"
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("DEEP INSPECTION")
                color: "white"
                font.pixelSize: 13
                font.bold: true
                font.letterSpacing: 1.6
            }
        }
        Text {
            id: warning
            text: qsTr("Breathing apparatus may be required")
            color: Theme.lightGrey
            font.pixelSize: 12
        }
    }
}
