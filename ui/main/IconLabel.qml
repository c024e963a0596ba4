import Dustwane
import QtQuick

// A symbol and a line of text side by side.
Row {
    id: label

    property string symbol
    property alias text: caption.text
    property alias font: caption.font
    property color color: Theme.deepNavy
    property color symbolColor: color
    property real symbolSize: caption.font.pixelSize + 3
    property real maximumWidth: -1

    spacing: 7

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: label.symbolSize
        height: width
        symbol: label.symbol
        color: label.symbolColor
    }
    Text {
        id: caption
        anchors.verticalCenter: parent.verticalCenter
        color: label.color
        font.pixelSize: 13
        width: label.maximumWidth > 0 ? label.maximumWidth - label.symbolSize - label.spacing : implicitWidth
        wrapMode: label.maximumWidth > 0 ? Text.Wrap : Text.NoWrap
    }
}
