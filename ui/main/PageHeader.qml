import Dustwane
import QtQuick

// Everything of the scrolling content above the candidate rows: the
// standard sections, or the Deep Inspection screen.
Item {
    id: pageHeader

    required property ContentView view
    required property ScrollHandle scrollHandle
    property real columnX: 24
    property real columnWidth: width - 48

    // Up and Down scroll the page from anywhere in the window.
    ArrowKeyScrollSupport {}

    // The deep screen is followed straight by the footer line, at the
    // deep column's spacing.
    implicitHeight: (pageHeader.view.windowState.showingDeepInspection ? deepColumn.implicitHeight + deepColumn.spacing
                                                           : standard.implicitHeight) + 24

    Column {
        id: standard
        objectName: "standardContent"
        visible: !pageHeader.view.windowState.showingDeepInspection
        x: pageHeader.columnX
        y: 24
        width: pageHeader.columnWidth
        spacing: 20

        HeroCard {
            id: hero
            objectName: "heroCard"
            width: parent.width
            view: pageHeader.view
            Component.onCompleted: pageHeader.scrollHandle.mark("standard-inspection-top", hero)
        }
        InspectionControls {
            width: parent.width
            view: pageHeader.view
        }
        SummaryTiles {
            width: parent.width
            view: pageHeader.view
            scrollHandle: pageHeader.scrollHandle
        }
        Loader {
            width: parent.width
            active: pageHeader.view.ledger.present
            visible: active
            sourceComponent: Ledger {
                objectName: "ledger"
                width: parent ? parent.width : 0
                view: pageHeader.view
            }
        }
        ResultsHead {
            id: results
            objectName: "resultsSection"
            width: parent.width
            height: implicitHeight
            view: pageHeader.view
            Component.onCompleted: pageHeader.scrollHandle.mark("inspection-results", results)
        }
    }

    Column {
        id: deepColumn
        visible: pageHeader.view.windowState.showingDeepInspection
        x: pageHeader.columnX
        y: 24
        width: pageHeader.columnWidth
        spacing: 22
        Loader {
            width: parent.width
            active: pageHeader.view.windowState.showingDeepInspection
            sourceComponent: DeepInspectionScreen {
                objectName: "deepInspectionScreen"
                width: parent ? parent.width : 0
                view: pageHeader.view
                scrollHandle: pageHeader.scrollHandle
            }
        }
    }
}
