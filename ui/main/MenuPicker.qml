import Dustwane
import QtQuick
import QtQuick.Controls

// A drop-down menu over a list of labels; its title is for accessibility only.
ComboBox {
    id: picker

    property string title
    property string tip

    implicitWidth: 190
    implicitHeight: 32
    font.pixelSize: 13
    Accessible.name: title
    // The choice it shows, then what it does.
    Accessible.description: tip.length > 0 ? displayText + ". " + tip : displayText
    hoverEnabled: true
    ToolTip.visible: tip.length > 0 && hovered && !popup.visible
    ToolTip.text: tip
    ToolTip.delay: 600

    FocusRing {
        shown: picker.visualFocus
    }

    background: Rectangle {
        radius: 8
        color: picker.down ? Theme.buttonPressed : "white"
        border.width: 1
        border.color: Theme.lightGrey
    }
    contentItem: Text {
        leftPadding: 12
        rightPadding: picker.indicator.width + 6
        text: picker.displayText
        font: picker.font
        color: Theme.deepNavy
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: SymbolIcon {
        x: picker.width - width - 10
        y: (picker.height - height) / 2
        width: 14
        height: 14
        symbol: "arrow.up.arrow.down"
        color: Theme.slate
    }
}
