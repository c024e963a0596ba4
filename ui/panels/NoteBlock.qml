import Dustwane
import QtQuick

// A titled note: a short wine bar and bold slate title, the body (if any)
// indented below in deep navy.
Column {
    id: block

    property string title
    property string body
    property int bodyPixelSize: 13

    spacing: 4

    Row {
        spacing: 10
        Rectangle {
            width: 4
            height: 22
            radius: 2
            color: Theme.wine
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: block.title
            font.bold: true
            font.pixelSize: 14
            color: Theme.slate
        }
    }

    Text {
        x: 14
        width: block.width - 14
        visible: block.body.length > 0
        text: block.body
        wrapMode: Text.Wrap
        font.pixelSize: block.bodyPixelSize
        color: Theme.deepNavy
    }
}
