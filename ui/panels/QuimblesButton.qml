import QtQuick
import QtQuick.Controls
import Dustwane

// The buttons of the deep screen and the companion sheets, in the four
// looks they use: "prominent" (filled with the tint), "bordered", "link"
// (text only) and "plain" (icon or text on no background).
Button {
    id: control

    property string symbol
    property string kind: "bordered"
    property color tint: Theme.wine
    property bool destructive: false
    property string hint
    property int symbolSize: 15
    property int textSize: 13

    readonly property color faceColor: {
        if (kind === "prominent")
            return "white"
        if (destructive)
            return Theme.destructive
        if (kind === "link")
            return tint
        return Theme.deepNavy
    }

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    opacity: enabled ? 1 : 0.45
    padding: kind === "link" ? 2 : 8
    leftPadding: kind === "link" ? 2 : 14
    rightPadding: kind === "link" ? 2 : 14

    ToolTip.visible: hint.length > 0 && hovered
    ToolTip.text: hint
    ToolTip.delay: 600

    Accessible.name: text.length > 0 ? text : hint
    Accessible.description: text.length > 0 ? hint : ""

    // A screen reader's press acts as a click (Qt Quick 6.4 does nothing).
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        shown: control.visualFocus
        controlRadius: 7
        aroundFill: control.kind === "prominent"
    }

    contentItem: Row {
        spacing: 7
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.symbol.length > 0
            symbol: control.symbol
            color: control.faceColor
            width: control.symbolSize
            height: control.symbolSize
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.text.length > 0
            text: control.text
            color: control.faceColor
            font.pixelSize: control.textSize
            font.weight: control.kind === "prominent" ? Font.DemiBold : Font.Medium
            font.underline: control.kind === "link" && control.hovered
        }
    }

    background: Rectangle {
        visible: control.kind === "prominent" || control.kind === "bordered"
        implicitHeight: 30
        radius: 7
        color: {
            if (control.kind === "prominent")
                return control.down ? Qt.darker(control.tint, 1.2) : control.tint
            return control.down ? Theme.sheetButtonPressed : (control.hovered ? Theme.sheetButtonHovered : "white")
        }
        border.width: control.kind === "bordered" ? 1 : 0
        border.color: Theme.lightGrey
    }
}
