import Dustwane
import QtQuick

// Everything of the scrolling content below the candidate rows.
Item {
    id: pageFooter

    required property ContentView view
    required property ScrollHandle scrollHandle
    property real columnX: 24
    property real columnWidth: width - 48

    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: pageFooter.columnX
        width: pageFooter.columnWidth
        spacing: 20

        // Closes the results card that the section header opened.
        CardSegment {
            visible: !pageFooter.view.windowState.showingDeepInspection
            closesCard: true
            width: parent.width
            height: 14
        }

        Loader {
            width: parent.width
            active: !pageFooter.view.windowState.showingDeepInspection && pageFooter.view.screen.notices.length > 0
            visible: active
            sourceComponent: NoticesPanel {
                objectName: "noticesPanel"
                width: parent ? parent.width : 0
                view: pageFooter.view
            }
        }

        Row {
            visible: !pageFooter.view.windowState.showingDeepInspection
            ActionButton {
                objectName: "backToTopButton"
                kind: "prominent"
                tint: Theme.inkNavy
                symbol: "arrow.up.to.line"
                text: qsTr("Back to Top")
                tip: qsTr("Return to the beginning of Today's Inspection.")
                onClicked: pageFooter.scrollHandle.scrollToMark("standard-inspection-top")
            }
        }

        Text {
            width: parent.width
            bottomPadding: 14
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Dustwane · Private, local, and always awaiting your permission.")
            color: Theme.secondary
            font.pixelSize: 12
        }
    }
}
