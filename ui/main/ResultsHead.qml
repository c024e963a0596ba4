import Dustwane
import QtQuick
import QtQuick.Controls

// The opening of the results card: title, count, Clear Inspection, the
// toolbar, the hidden-selection warning and, when no row is listed, the
// progress line or the empty state. The rows follow it in the list.
CardSegment {
    id: head

    required property ContentView view
    readonly property bool listing: view.screen.candidatesShown && view.screen.shownCount > 0

    opensCard: true
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        x: 20
        y: 20
        width: head.width - 40
        spacing: 14

        Item {
            width: parent.width
            height: Math.max(titles.implicitHeight, actions.implicitHeight)
            Column {
                id: titles
                width: parent.width - actions.width - 20
                spacing: 4
                Text {
                    objectName: "resultsTitle"
                    width: parent.width
                    text: head.view.screen.resultsTitle
                    color: Theme.slate
                    font.pixelSize: 22
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width
                    text: qsTr("Please examine the candidates. Every selection is yours alone.")
                    color: Theme.secondary
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "reportNote"
                    width: parent.width
                    visible: text.length > 0
                    text: head.view.reports.note
                    color: Theme.deepNavy
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
            Row {
                id: actions
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                Text {
                    objectName: "shownCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("%n shown", "", head.view.screen.shownCount)
                    color: Theme.wine
                    font.pixelSize: 14
                    font.bold: true
                }
                ActionButton {
                    objectName: "saveReportButton"
                    kind: "bordered"
                    symbol: "arrow.down.doc"
                    text: qsTr("Save Report…")
                    tip: qsTr("Save these results as a JSON document in a file you choose. No files are changed.")
                    enabled: head.view.screen.hasItems && !head.view.screen.busy
                    onClicked: head.view.reports.saveStandardReport()
                }
                ActionButton {
                    objectName: "clearInspectionButton"
                    kind: "bordered"
                    symbol: "xmark.circle"
                    text: qsTr("Clear Inspection")
                    tip: qsTr("Clear this inspection's results and selections. No files are changed.")
                    enabled: head.view.screen.canClearInspection
                    onClicked: head.view.screen.clearInspection()
                }
            }
        }

        Row {
            visible: head.view.screen.hasItems && head.view.screen.candidatesShown
            spacing: 12
            IconLabel {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "arrow.up.arrow.down"
                text: qsTr("Sort")
                color: Theme.deepNavy
            }
            MenuPicker {
                objectName: "sortMenu"
                title: qsTr("Sort inspection results")
                implicitWidth: 160
                model: head.view.screen.resultOrderLabels
                currentIndex: head.view.screen.resultOrderIndex
                onActivated: index => head.view.screen.resultOrderIndex = index
            }
            ActionButton {
                objectName: "clearSelectionsButton"
                visible: head.view.screen.hasSelection
                kind: "bordered"
                text: qsTr("Clear selections")
                tip: qsTr("Keep every candidate; clear only the approval checkmarks")
                onClicked: head.view.screen.clearSelections()
            }
        }

        Text {
            objectName: "hiddenSelectionWarning"
            visible: head.view.screen.hasHiddenSelections
            width: parent.width
            text: qsTr("Some previously selected items are hidden by your current filters. Clear selections to remove every approval checkmark.")
            color: Theme.wine
            font.pixelSize: 13
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }

        Divider { width: parent.width }

        Row {
            visible: head.view.screen.scanning
            spacing: 12
            padding: 25
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                running: parent.visible
            }
            Text {
                objectName: "scanProgressLine"
                anchors.verticalCenter: parent.verticalCenter
                text: head.view.screen.searchingProducts
                      ? qsTr("Mr. Quimbles is still looking for build products in your projects…")
                      : qsTr("Mr. Quimbles is inspecting the cupboards…")
                color: Theme.deepNavy
                font.pixelSize: 14
            }
        }

        EmptyStatePanel {
            objectName: "emptyStatePanel"
            visible: !head.view.screen.scanning && head.view.screen.shownCount === 0
            width: parent.width
            view: head.view
        }
    }
}
