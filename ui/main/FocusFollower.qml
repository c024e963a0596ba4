import QtQuick

// Scrolls `flickable` so that the control the keyboard moved to is in view,
// with a little room around it: the control's `focusArea` when it has one
// (a ring drawn round more than the control), else the control. Pointer
// clicks move nothing.
Item {
    id: follower

    property Flickable flickable
    property real room: 24

    visible: false
    width: 0
    height: 0

    function follow(item) {
        if (!flickable || !item || item.visualFocus !== true || !isInside(item))
            return
        const area = item.focusArea ? item.focusArea : item
        const top = area.mapToItem(flickable.contentItem, 0, 0).y
        const bottom = top + area.height
        const lower = flickable.originY - flickable.topMargin
        const upper = Math.max(lower, flickable.originY + flickable.contentHeight
                                      + flickable.bottomMargin - flickable.height)
        let wanted = flickable.contentY
        if (bottom + room > flickable.contentY + flickable.height)
            wanted = bottom + room - flickable.height
        if (top - room < wanted)
            wanted = top - room
        flickable.contentY = Math.min(Math.max(wanted, lower), upper)
    }

    function isInside(item) {
        for (let it = item; it; it = it.parent)
            if (it === flickable.contentItem)
                return true
        return false
    }

    Connections {
        target: follower.Window.window
        function onActiveFocusItemChanged() {
            follower.follow(follower.Window.window.activeFocusItem)
        }
    }
}
