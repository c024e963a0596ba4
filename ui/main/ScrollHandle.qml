import QtQuick

// Brings a marked element's top edge to the top of the visible area of the
// main scrolling content, with a short ease-in-out animation.
Item {
    id: handle
    objectName: "scrollHandle"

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

    // The list below may still be laying itself out when a scroll starts
    // (a category change in the same click adds rows and grows the
    // content), so the target is measured again on every step.
    property Item targetItem: null
    property real startY: 0
    property real progress: 0

    function scrollTo(item) {
        if (!flickable || !item)
            return
        flickable.cancelFlick()
        animation.stop()
        startY = flickable.contentY
        targetItem = item
        progress = 0
        animation.start()
    }

    onProgressChanged: {
        if (targetItem)
            flickable.contentY = startY + (targetFor(targetItem) - startY) * progress
    }

    NumberAnimation {
        id: animation
        target: handle
        property: "progress"
        from: 0
        to: 1
        duration: 300
        easing.type: Easing.InOutQuad
        onFinished: handle.targetItem = null
    }
}
