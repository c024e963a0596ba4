import Dustwane
import QtQuick
import QtQuick.Controls

// The application's one window: the sidebar on the left; on the right the
// header bar, the scrolling content and the approve bar.
ApplicationWindow {
    id: window

    required property ContentView view

    visible: true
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
            }
        }

        ScrollHandle {
            id: scroller
            flickable: page
        }

        FocusFollower { flickable: page }

        // Says so when the file manager did not show an item.
        FailureNotice {
            objectName: "revealFailureNotice"
            width: Math.min(page.columnWidth, 760)
            x: page.columnX + (page.columnWidth - width) / 2
            y: page.y + page.height - height - 16
            z: 2
            message: window.view.windowState.revealFailure
            onCopyRequested: window.view.windowState.copyUnrevealedPath()
            onDismissed: window.view.windowState.dismissRevealFailure()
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

    Connections {
        target: window.view.screen
        function onShowConfirmationChanged() {
            if (window.view.screen.showConfirmation)
                confirmation.open()
        }
    }
    Connections {
        target: window.view.windowState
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
