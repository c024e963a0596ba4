import Dustwane
import QtQuick

// One summary tile: icon and title, a large value that rolls when it
// changes, and a caption.
QuimblesPanel {
    id: tile

    property string symbol
    property string title
    property string value
    property string caption
    property bool dimmed: false

    opacity: dimmed ? 0.55 : 1

    Column {
        width: parent.width
        spacing: 8
        IconLabel {
            maximumWidth: parent.width
            symbol: tile.symbol
            symbolColor: Theme.wine
            text: tile.title
            color: Theme.slate
            font.pixelSize: 13
            font.bold: true
        }
        Item {
            width: parent.width
            height: valueText.implicitHeight
            clip: true
            Text {
                id: valueText
                objectName: "tileValue"
                width: parent.width
                text: tile.value
                color: Theme.wine
                font.pixelSize: 30
                font.bold: true
                // A figure is never cut: in a narrow tile it gets smaller.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                onTextChanged: roll.restart()
                NumberAnimation on y {
                    id: roll
                    running: false
                    from: valueText.implicitHeight * 0.6
                    to: 0
                    duration: 260
                    easing.type: Easing.OutCubic
                }
            }
        }
        Text {
            width: parent.width
            text: tile.caption
            color: Theme.secondary
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }
}
