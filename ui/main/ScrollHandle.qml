import QtQuick

// Brings a marked element's top edge to the top of the visible area of the
// main scrolling content, with a short ease-in-out animation.
Item {
    id: handle

    property Flickable flickable
    property var marks: ({})

    visible: false
    width: 0
    height: 0

    // Remembers `item` under `name` ("standard-inspection-top", …).
    function mark(name, item) {
        marks[name] = item
    }

    function scrollToMark(name) {
        scrollTo(marks[name])
    }

    function targetFor(item) {
        const f = flickable
        const y = item.mapToItem(f.contentItem, 0, 0).y
        const lower = f.originY - f.topMargin
        const upper = Math.max(lower, f.originY + f.contentHeight + f.bottomMargin - f.height)
        return Math.min(Math.max(y, lower), upper)
    }

    function scrollTo(item) {
        if (!flickable || !item)
            return
        flickable.cancelFlick()
        animation.stop()
        animation.from = flickable.contentY
        animation.to = targetFor(item)
        animation.start()
    }

    NumberAnimation {
        id: animation
        target: handle.flickable
        property: "contentY"
        duration: 300
        easing.type: Easing.InOutQuad
    }
}
