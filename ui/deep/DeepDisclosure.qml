import QtQuick
import QtQuick.Controls
import Dustwane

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
    // What a screen reader says for the header: its title, then its figures.
    property string accessibleName
    property string accessibleDescription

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
            Accessible.ignored: true
            color: Theme.slate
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
        // The whole header opens and closes the section, by pointer or by
        // keyboard (Space, Enter); a screen reader hears a button that is
        // expanded or collapsed.
        DisclosureHeader {
            id: toggle
            objectName: "disclosureToggle"
            anchors.fill: parent
            expanded: disclosure.expanded
            Accessible.name: disclosure.accessibleName
            Accessible.description: disclosure.accessibleDescription
            onClicked: disclosure.expanded = !disclosure.expanded
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            FocusRing {
                shown: toggle.visualFocus
                controlRadius: 6
            }
        }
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
