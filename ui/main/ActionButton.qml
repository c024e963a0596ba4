import Dustwane
import QtQuick
import QtQuick.Controls

// A button in one of the window's four looks: "prominent" (filled with the
// tint), "bordered", "borderless" or "link", with an optional symbol and
// tooltip.
Button {
    id: control

    property string symbol
    property string kind: "bordered"
    property color tint: Theme.wine
    property string tip
    property int fontPixelSize: 13
    // Drawn on the ink-navy sidebar: the focus ring is light there.
    property bool onDark: false
    property color textColor: kind === "prominent" ? "white"
                              : kind === "link" ? tint : Theme.deepNavy

    hoverEnabled: true
    padding: kind === "link" ? 2 : 8
    leftPadding: kind === "link" ? 2 : 14
    rightPadding: kind === "link" ? 2 : 14
    opacity: enabled ? 1 : 0.45
    font.pixelSize: fontPixelSize
    font.weight: kind === "prominent" ? Font.DemiBold : Font.Normal

    ToolTip.visible: tip.length > 0 && hovered
    ToolTip.text: tip
    ToolTip.delay: 600
    Accessible.name: text
    Accessible.description: tip

    // A screen reader's press acts as a click (Qt Quick 6.4 does nothing).
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        shown: control.visualFocus
        onDark: control.onDark
        aroundFill: control.kind === "prominent"
    }

    contentItem: Row {
        spacing: 7
        SymbolIcon {
            visible: control.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: control.fontPixelSize + 3
            height: width
            symbol: control.symbol
            color: control.textColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.textColor
            visible: text.length > 0
            elide: Text.ElideRight
        }
    }

    background: Rectangle {
        implicitHeight: control.kind === "link" ? 20 : 32
        radius: 8
        visible: control.kind === "prominent" || control.kind === "bordered"
                 || (control.kind === "borderless" && control.hovered)
        color: control.kind === "prominent"
               ? (control.down ? Qt.darker(control.tint, 1.2) : control.tint)
               : control.kind === "bordered"
                 ? (control.down ? Theme.buttonPressed : "white")
                 : Qt.rgba(1, 1, 1, 0.08)
        border.width: control.kind === "bordered" ? 1 : 0
        border.color: Theme.lightGrey
    }
}
