import Dustwane
import QtQuick
import QtQuick.Controls

// The application's one window: the sidebar on the left; on the right the
// header bar, the scrolling content and the approve bar.
ApplicationWindow {
    id: window

    required property ContentView view

    visible: true
    // The window's name on the desktop and for screen readers.
    title: "Dustwane"
    // 1320 × 860, at least 1130 × 720, each cut down to what the screen
    // has room for.
    width: 1320
    height: 860
    minimumWidth: 1130
    minimumHeight: 720
    color: Theme.nearWhite
    palette.window: Theme.nearWhite
    palette.windowText: Theme.deepNavy
    palette.base: "white"
    palette.text: Theme.deepNavy
    palette.button: "white"
    palette.buttonText: Theme.deepNavy
    palette.highlight: Theme.wine
    palette.toolTipBase: "white"
    palette.toolTipText: Theme.deepNavy

    Component.onCompleted: {
        WindowFit.apply(window, Qt.size(width, height), Qt.size(minimumWidth, minimumHeight))
        view.screen.windowShown()
    }

    // Screen readers hear every text of the window, not only its controls.
    SpokenTexts {}

    Sidebar {
        id: sidebar
        objectName: "sidebar"
        width: 320
        height: parent.height
        view: window.view
    }

    Item {
        id: right
        x: sidebar.width
        width: window.width - sidebar.width
        height: parent.height

        HeaderBar {
            id: header
            width: parent.width
            z: 1
        }

        ListView {
            id: page
            objectName: "page"
            y: header.height
            width: parent.width
            height: parent.height - header.height - (approveBar.visible ? approveBar.height : 0)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 600
            reuseItems: false

            // No current row: a list gives its current row the focus when
            // the rows change, which would take it from the control in the
            // header that changed them (the sort).
            currentIndex: -1
            // The row that is the list's one Tab stop; the arrow keys move it.
            property int rowStop: 0
            onCountChanged: rowStop = Math.max(0, Math.min(rowStop, count - 1))
            function focusRow(index) {
                if (count === 0)
                    return
                // The row that takes the focus becomes the stop (before the
                // row it leaves stops being one).
                const target = Math.max(0, Math.min(index, count - 1))
                positionViewAtIndex(target, ListView.Contain)
                const row = itemAtIndex(target)
                if (row)
                    row.takeFocus()
            }

            readonly property real columnWidth: Math.min(width - 48, 1120)
            readonly property real columnX: (width - columnWidth) / 2

            // Everything above the rows is the list's header, and a list
            // grows its header upwards, away from the first row; with no
            // rows it even returns to the top. Keep the header's top where
            // the reader left it instead, as a page would: opening or
            // closing anything moves only what lies below it.
            property real headerTopInView: 0
            // Moves the list makes around a change of the header's height
            // are not the reader's: they come before the change is
            // announced (the height then differs from the one last seen) or
            // right after it (while keeping the place).
            property real seenHeaderHeight: 0
            property bool keepingHeaderTop: false
            onHeaderItemChanged: seenHeaderHeight = headerItem ? headerItem.height : 0
            onContentYChanged: {
                if (headerItem && !keepingHeaderTop && headerItem.height === seenHeaderHeight)
                    headerTopInView = headerItem.y - contentY
            }
            function restoreHeaderTop() {
                const lower = originY
                const upper = Math.max(lower, originY + contentHeight - height)
                contentY = Math.min(Math.max(headerItem.y - headerTopInView, lower), upper)
            }
            // A list without rows goes back to its top after the header's
            // new height is announced; that is undone once it is over. Any
            // other move meanwhile (a scroll the screen asked for) stands.
            function headerTopKept() {
                keepingHeaderTop = false
                if (!headerItem)
                    return
                if (contentY <= originY + 0.5)
                    restoreHeaderTop()
                headerTopInView = headerItem.y - contentY
            }
            Connections {
                target: page.headerItem
                function onHeightChanged() {
                    page.seenHeaderHeight = page.headerItem.height
                    page.keepingHeaderTop = true
                    page.restoreHeaderTop()
                    Qt.callLater(page.headerTopKept)
                }
            }

            // No row while a scan runs (until the places' candidates are in)
            // or the deep screen shows: the body then shows the progress
            // line or the other screen.
            model: window.view.windowState.showingDeepInspection || !window.view.screen.candidatesShown
                   ? null : window.view.screen.candidates

            header: PageHeader {
                width: page.width
                columnX: page.columnX
                columnWidth: page.columnWidth
                view: window.view
                scrollHandle: scroller
            }

            delegate: CandidateRow {
                x: page.columnX
                width: page.columnWidth
                view: window.view
                // Tab goes through the rows in their order, then the footer.
                onParentChanged: TabOrder.keepRowsInOrder(page)
                onIndexChanged: TabOrder.keepRowsInOrder(page)
            }

            footer: PageFooter {
                width: page.width
                columnX: page.columnX
                columnWidth: page.columnWidth
                view: window.view
                scrollHandle: scroller
            }

            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AlwaysOn
                Accessible.name: qsTr("Scroll the page")
            }
            bottomMargin: revealNotice.visible ? revealNotice.height + 32 : 0
        }

        ScrollHandle {
            id: scroller
            flickable: page
        }

        FocusFollower { flickable: page }

        // Says so when the file manager did not show an item. It floats
        // over the foot of the page, which gets room to scroll everything
        // above it, and the control the keyboard is on is moved up out of
        // its way.
        FailureNotice {
            id: revealNotice
            objectName: "revealFailureNotice"
            width: Math.min(page.columnWidth, 760)
            x: page.columnX + (page.columnWidth - width) / 2
            y: page.y + page.height - height - 16
            z: 2
            message: window.view.windowState.revealFailure
            onCopyRequested: window.view.windowState.copyUnrevealedPath()
            onDismissed: window.view.windowState.dismissRevealFailure()
            onVisibleChanged: {
                if (visible)
                    Qt.callLater(window.keepFocusAboveNote)
            }
        }

        ApproveBar {
            id: approveBar
            objectName: "approveBar"
            visible: !window.view.windowState.showingDeepInspection
            anchors.bottom: parent.bottom
            width: parent.width
            view: window.view
        }
    }

    // The desktop's keys: quit, close the window, help (the About sheet, with
    // its guide), and Escape for the note when no sheet or dialog is open.
    readonly property bool popupOpen: confirmation.visible || notebook.visible || about.visible
    Shortcut {
        sequences: [StandardKey.Quit]
        onActivated: Qt.quit()
    }
    Shortcut {
        sequences: [StandardKey.Close]
        onActivated: window.close()
    }
    Shortcut {
        sequences: [StandardKey.HelpContents]
        enabled: !window.popupOpen
        onActivated: window.view.windowState.openAbout()
    }
    Shortcut {
        sequence: "Escape"
        enabled: !window.popupOpen && window.view.windowState.revealFailure.length > 0
        onActivated: window.view.windowState.dismissRevealFailure()
    }

    ConfirmationDialog {
        id: confirmation
        objectName: "confirmationDialog"
        view: window.view
        visible: false
    }

    // When a sheet or the dialog closes, the keyboard goes back to where it
    // was, shown as it was shown then.
    property Item focusBeforePopup: null
    property int focusReasonBeforePopup: Qt.OtherFocusReason
    function rememberFocus() {
        focusBeforePopup = activeFocusItem
        focusReasonBeforePopup = activeFocusItem && activeFocusItem.focusReason !== undefined
                                 ? activeFocusItem.focusReason : Qt.OtherFocusReason
    }
    function restoreFocus() {
        // The popup has handed the focus back already, for no reason a
        // ring shows for; take it off and back with the remembered reason.
        if (focusBeforePopup && focusBeforePopup.visible && focusBeforePopup.enabled) {
            focusBeforePopup.focus = false
            focusBeforePopup.forceActiveFocus(focusReasonBeforePopup)
        }
        focusBeforePopup = null
    }
    Connections {
        target: confirmation
        function onAboutToShow() { window.rememberFocus() }
        function onClosed() { window.restoreFocus() }
    }
    Connections {
        target: notebook
        function onAboutToShow() { window.rememberFocus() }
        function onClosed() { window.restoreFocus() }
    }
    Connections {
        target: about
        function onAboutToShow() { window.rememberFocus() }
        function onClosed() { window.restoreFocus() }
    }

    // The keyboard keeps its place. When the control it is on is disabled
    // or hidden (by work it started: Move to Trash, Put Back, the folder
    // chooser; or by closing the note it is in), it goes back to that control
    // once the work is done, else on to the next one; a cleanup's ledger
    // takes it to its first Put Back, a closed note to the control that
    // called it up.
    property Item lastControl: null
    property Item focusLostFrom: null
    function isControl(item) { return item !== null && item.activeFocusOnTab === true }
    property int lastControlReason: Qt.OtherFocusReason
    onActiveFocusItemChanged: {
        // A tooltip is about where the pointer rests; when the keyboard goes
        // elsewhere it closes (the pointer brings it back by entering a
        // control again).
        page.ToolTip.toolTip.close()
        if (isControl(activeFocusItem)) {
            lastControl = activeFocusItem
            lastControlReason = activeFocusItem.focusReason !== undefined ? activeFocusItem.focusReason
                                                                          : Qt.OtherFocusReason
            focusLostFrom = null
        } else if (lastControl && (!lastControl.visible || !lastControl.enabled)) {
            noteFocusLost()
        } else if (lastControl && activeFocusItem && activeFocusItem.parent === page.contentItem) {
            // The list hands the focus to a row of its own when its rows
            // change (a new sort); it stays on the control that was used.
            lastControl.forceActiveFocus(lastControlReason)
        }
    }
    function noteFocusLost() {
        focusLostFrom = lastControl
        Qt.callLater(placeLostFocus)
    }
    readonly property bool lastControlUsable: lastControl !== null && lastControl.visible && lastControl.enabled
    onLastControlUsableChanged: {
        if (lastControl && !lastControlUsable)
            noteFocusLost()
    }
    function inside(item, name) {
        for (let up = item; up; up = up.parent)
            if (up.objectName === name)
                return true
        return false
    }
    function firstVisible(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name && item.enabled)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = firstVisible(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function placeLostFocus() {
        const lost = focusLostFrom
        if (!lost || view.screen.busy)
            return
        focusLostFrom = null
        if (activeFocusItem && activeFocusItem !== lost && isControl(activeFocusItem) && activeFocusItem.visible)
            return
        let target = null
        if (lost.visible && lost.enabled)
            target = lost
        else if ((lost.objectName === "approveButton" || lost.objectName === "confirmMoveButton")
                 && view.ledger.present)
            target = firstVisible(page.headerItem, "ledgerPutBackButton")
        else if (inside(lost, "revealFailureNotice") && noteOpener && noteOpener.visible)
            target = noteOpener
        // A dive hands the keyboard to what stops it, and back when it ends.
        else if (lost.objectName === "beginDive")
            target = firstVisible(page.headerItem, "callBack")
        else if (lost.objectName === "callBack")
            target = firstVisible(page.headerItem, "beginDive")
        if (!target) {
            target = lost.nextItemInFocusChain(true)
            if (target && (!target.visible || !isControl(target)))
                target = null
        }
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
    }

    // Scrolls the page so that the control the keyboard is on is not under
    // the note.
    function keepFocusAboveNote() {
        const item = activeFocusItem
        if (!item || !revealNotice.visible || !inside(item, "page") || inside(item, "revealFailureNotice"))
            return
        const bottom = item.mapToItem(page, 0, item.height).y
        const limit = revealNotice.y - page.y - 16
        if (bottom <= limit)
            return
        const upper = Math.max(page.originY, page.originY + page.contentHeight + page.bottomMargin - page.height)
        page.contentY = Math.min(page.contentY + bottom - limit, upper)
    }

    // The control that asked for what the note is about (a Show in File
    // Manager): where the keyboard goes back when the note is closed.
    property Item noteOpener: null
    Connections {
        target: window.view.screen
        function onShowConfirmationChanged() {
            if (window.view.screen.showConfirmation)
                confirmation.open()
        }
        function onScreenChanged() {
            if (window.focusLostFrom && !window.view.screen.busy)
                Qt.callLater(window.placeLostFocus)
        }
    }
    Connections {
        target: window.view.windowState
        function onRevealFailureChanged() {
            if (window.view.windowState.revealFailure.length > 0
                    && !window.inside(window.lastControl, "revealFailureNotice"))
                window.noteOpener = window.lastControl
        }
        // The other screen opens at its top.
        function onShowingDeepInspectionChanged() {
            page.headerTopInView = 0
            page.restoreHeaderTop()
        }
        function onShowButlersNotebookChanged() {
            if (window.view.windowState.showButlersNotebook)
                notebook.open()
        }
        function onShowAboutDustwaneChanged() {
            if (window.view.windowState.showAboutDustwane)
                about.open()
        }
    }

    ButlersNotebookView {
        id: notebook
        objectName: "butlersNotebook"
        onClosed: window.view.windowState.showButlersNotebook = false
    }

    DustwaneAboutView {
        id: about
        objectName: "aboutDustwane"
        words: window.view.words
        info: window.view.about
        onClosed: window.view.windowState.showAboutDustwane = false
    }
}
