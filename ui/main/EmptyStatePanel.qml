import Dustwane
import QtQuick

// What the results section says when no candidate is listed.
Row {
    id: empty

    required property ContentView view

    spacing: 18

    SymbolIcon {
        objectName: "emptyStateIcon"
        width: 40
        height: 40
        symbol: empty.view.screen.emptyStateSymbol
        color: Theme.wine
    }
    Column {
        width: empty.width - 40 - empty.spacing
        spacing: 8
        Text {
            objectName: "emptyStateTitle"
            width: parent.width
            text: empty.view.screen.emptyStateTitle
            color: Theme.slate
            font.pixelSize: 18
            font.bold: true
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "emptyStateMessage"
            width: parent.width
            text: empty.view.screen.emptyStateMessage
            color: Theme.deepNavy
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: qsTr("Nothing has been selected or moved to Trash.")
            color: Theme.secondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        Text {
            visible: empty.view.screen.filterIndex === -1
            width: parent.width
            text: qsTr("Use Inspection Controls above to inspect another location or adjust minimum size.")
            color: Theme.secondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        ActionButton {
            objectName: "showAllCandidatesButton"
            visible: empty.view.screen.filterIndex !== -1
            kind: "prominent"
            symbol: "square.grid.2x2"
            text: qsTr("Show All Candidates")
            onClicked: empty.view.screen.showAllCandidates()
        }
    }
}
