import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dustwane

// The Deep Inspection: start, watch, recall and dismiss a dive, and read its
// report. Everything shown comes from the window's deep store.
Column {
    id: screen

    // The window's content: deepScreen, deepReport, showingDeepInspection,
    // revealPath().
    property var view
    // Scrolls the main content so that a given item is at the top.
    property var scrollHandle
    readonly property Item anchorItem: header

    spacing: 22

    // The screen's view-models, owned by the window's content.
    readonly property DeepScreenState screenState: view ? view.deepScreen : null
    readonly property DeepReport deepReport: view ? view.deepReport : null
    readonly property DeepMap deepMap: view ? view.deepMap : null

    function reveal(pathBytes) {
        if (screen.view)
            screen.view.windowState.revealPath(pathBytes)
    }

    function backToTop() {
        if (screen.scrollHandle)
            screen.scrollHandle.scrollTo(header)
    }

    Component.onCompleted: {
        if (scrollHandle && typeof scrollHandle.mark === "function")
            scrollHandle.mark("deep-inspection-top", header)
    }

    // 1. Header, the "deep-inspection-top" anchor.
    RowLayout {
        id: header
        objectName: "deep-inspection-top"
        width: parent.width
        spacing: 16

        Rectangle {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: 14
            color: Theme.inkNavy
            SymbolIcon {
                anchors.centerIn: parent
                width: 30
                height: 30
                symbol: "water.waves"
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                Layout.fillWidth: true
                text: qsTr("THE DEEP INSPECTION")
                color: Theme.slate
                font.pixelSize: 24
                font.bold: true
                font.letterSpacing: 2.4
                wrapMode: Text.Wrap
            }
            Text {
                text: qsTr("“A breathing apparatus may be in order.”")
                color: Theme.wine
                font.pixelSize: 15
                font.italic: true
            }
        }
    }

    // 2. Introduction card with the button row.
    QuimblesPanel {
        width: parent.width
        Column {
            width: parent.width
            spacing: 10
            Text {
                text: qsTr("Below the usual cupboards")
                color: Theme.slate
                font.pixelSize: 18
                font.bold: true
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                color: Theme.deepNavy
                font.pixelSize: 13
                text: deepReport.words ? deepReport.words.deepIntroduction : ""
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                color: Theme.secondary
                font.pixelSize: 13
                text: qsTr("This can take several minutes or considerably longer on a busy SSD. There is no reliable finish-time estimate. The count below is real; no theatrical percentages.")
            }
            Row {
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    symbol: "lock.shield"
                    color: Theme.wine
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Inspection only. No items are selected, moved, or deleted in this mode.")
                    color: Theme.deepNavy
                    font.pixelSize: 13
                    font.bold: true
                }
            }
            Flow {
                width: parent.width
                spacing: 10
                topPadding: 6
                QuimblesButton {
                    objectName: "beginDive"
                    kind: "prominent"
                    symbol: "water.waves"
                    text: qsTr("Begin the Dive")
                    enabled: screenState.beginEnabled
                    onClicked: screenState.begin()
                }
                QuimblesButton {
                    objectName: "callBack"
                    visible: screenState.callBackVisible
                    symbol: "hand.raised"
                    text: qsTr("Call Mr. Quimbles Back")
                    onClicked: screenState.callBack()
                }
                QuimblesButton {
                    objectName: "returnToStandard"
                    text: qsTr("Return to Standard Inspection")
                    onClicked: if (screen.view) screen.view.windowState.showingDeepInspection = false
                }
                QuimblesButton {
                    objectName: "clearReportTop"
                    symbol: "xmark.circle"
                    destructive: true
                    text: qsTr("Clear Report")
                    hint: qsTr("Clear the completed Deep Inspection report. No files are changed.")
                    enabled: screenState.clearEnabled
                    onClicked: screenState.clearReport()
                }
            }
            DeepDiveChoices {
                objectName: "diveChoices"
                width: parent.width
                topPadding: 8
                screenState: screen.screenState
            }
        }
    }

    // 3. Progress, while running or after a run.
    QuimblesPanel {
        objectName: "progressSection"
        width: parent.width
        visible: screenState.progressVisible

        // What a screen reader hears of the run while it goes on: a status
        // line that changes at a calm pace and never takes the focus.
        ProgressAnnouncement {
            id: announcement
            screenState: screen.screenState
        }
        Item {
            objectName: "progressAnnouncement"
            width: 0
            height: 0
            Accessible.role: Accessible.StatusBar
            Accessible.name: announcement.text
        }

        Column {
            width: parent.width
            spacing: 10
            RowLayout {
                width: parent.width
                spacing: 16
                Item {
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    SymbolIcon {
                        id: statusIcon
                        objectName: "statusIcon"
                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        symbol: screenState.statusIcon
                        color: Theme.wine
                        property real pulse: 1
                        opacity: screenState.running ? pulse : 1
                        SequentialAnimation on pulse {
                            running: screenState.running
                            loops: Animation.Infinite
                            NumberAnimation { from: 1; to: 0.35; duration: 700; easing.type: Easing.InOutSine }
                            NumberAnimation { from: 0.35; to: 1; duration: 700; easing.type: Easing.InOutSine }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 3
                    Text {
                        objectName: "statusTitle"
                        Layout.fillWidth: true
                        text: screenState.statusTitle
                        color: Theme.slate
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "countsLine"
                        Layout.fillWidth: true
                        text: screenState.countsText
                        color: Theme.deepNavy
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }
            Text {
                objectName: "verificationLine"
                width: parent.width
                visible: screenState.verificationVisible
                text: screenState.verificationText
                color: Theme.deepNavy
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "chosenArea"
                width: parent.width
                visible: text.length > 0
                text: screenState.chosenAreaText
                color: Theme.deepNavy
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "currentArea"
                width: parent.width
                text: screenState.currentArea
                color: Theme.secondary
                font.family: "monospace"
                font.pixelSize: 12
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "footstepsLine"
                width: parent.width
                visible: screenState.footstepsVisible
                text: screenState.footstepsText
                color: Theme.secondary
                font.pixelSize: 12
                font.italic: true
                wrapMode: Text.Wrap
            }
        }
    }

    // 4. The report and its bottom row, once a run has finished.
    Loader {
        objectName: "reportLoader"
        width: parent.width
        active: screenState.reportVisible
        visible: active
        sourceComponent: Column {
            spacing: 16
            DeepSpaceMap {
                objectName: "spaceMap"
                width: parent.width
                visible: screen.deepMap && screen.deepMap.available
                map: screen.deepMap
                words: screen.deepReport ? screen.deepReport.words : null
                onReveal: (bytes) => screen.reveal(bytes)
                onInspect: (bytes) => { if (screen.view) screen.view.screen.inspectFolderFromMap(bytes) }
            }
            DeepReportCard {
                objectName: "reportCard"
                width: parent.width
                report: screen.deepReport
                onReveal: (bytes) => screen.reveal(bytes)
            }
            Row {
                spacing: 10
                QuimblesButton {
                    objectName: "backToTop"
                    kind: "prominent"
                    tint: Theme.inkNavy
                    symbol: "arrow.up.to.line"
                    text: qsTr("Back to Top")
                    onClicked: screen.backToTop()
                }
                QuimblesButton {
                    objectName: "saveReportBottom"
                    symbol: "arrow.down.doc"
                    text: qsTr("Save Report…")
                    hint: qsTr("Save this report as a JSON document in a file you choose. No files are changed.")
                    onClicked: if (screen.view) screen.view.reports.saveDeepReport()
                }
                QuimblesButton {
                    objectName: "clearReportBottom"
                    symbol: "xmark.circle"
                    destructive: true
                    text: qsTr("Clear Report")
                    hint: qsTr("Remove the Deep Inspection report from the app. No files are changed.")
                    onClicked: screenState.clearReport()
                }
            }
            Text {
                objectName: "deepReportNote"
                width: parent.width
                visible: text.length > 0
                text: screen.view ? screen.view.reports.note : ""
                color: Theme.deepNavy
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
        }
    }
}
