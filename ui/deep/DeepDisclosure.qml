import QtQuick
import Dustwane
import Dustwane as Dw

// A collapsible section: the header stays, the body is made only once the
// section is first opened, and dropped again when it closes.
Column {
    id: disclosure

    property bool expanded: false
    property alias header: headerHolder.data
    property Component body
    // Large bodies are built a few delegates per frame so opening stays smooth.
    property bool buildInBackground: false
    readonly property Item bodyItem: loader.item

    spacing: 8

    Item {
        id: headerArea
        width: parent.width
        height: Math.max(headerHolder.childrenRect.height, 20)

        Text {
            id: chevron
            y: 1
            width: 14
            text: "▶"
            color: Dw.Palette.slate
            font.pixelSize: 11
            rotation: disclosure.expanded ? 90 : 0
            Behavior on rotation { NumberAnimation { duration: 120 } }
        }
        Item {
            id: headerHolder
            x: 22
            width: parent.width - 22
            height: childrenRect.height
        }
        TapHandler {
            objectName: "disclosureToggle"
            onTapped: disclosure.expanded = !disclosure.expanded
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    Loader {
        id: loader
        x: 22
        width: parent.width - 22
        active: disclosure.expanded
        visible: status === Loader.Ready
        asynchronous: disclosure.buildInBackground
        sourceComponent: disclosure.body
    }
}
