import Dustwane
import QtQuick
import QtQuick.Controls

// One category tab of the sidebar: icon and title on one line, drawn as
// selected while the store's filter is its category.
AbstractButton {
    id: tab

    property string symbol
    property bool selected: false

    hoverEnabled: true
    padding: 10
    leftPadding: 12
    implicitHeight: 40
    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: selected

    // A screen reader's press acts as a click (Qt Quick 6.4 does nothing).
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        shown: tab.visualFocus
        onDark: true
        controlRadius: 14
    }

    background: Rectangle {
        radius: 14
        color: tab.selected ? Theme.wine
                            : (tab.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
        border.width: tab.selected ? 1 : 0
        border.color: Qt.rgba(1, 1, 1, 0.08)
    }

    contentItem: Row {
        spacing: 10
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            symbol: tab.symbol
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.text
            color: "white"
            font.pixelSize: 14
            font.weight: tab.selected ? Font.DemiBold : Font.Normal
        }
    }
}
