import Dustwane
import QtQuick
import QtQuick.Controls

// The three tiles under the controls: what was found, what it weighs, and
// what is on the tray.
Row {
    id: tiles

    required property ContentView view
    required property ScrollHandle scrollHandle
    property real tileWidth: (width - 2 * spacing) / 3

    spacing: 16
    height: Math.max(118, found.implicitHeight, space.implicitHeight, tray.implicitHeight)

    SummaryTile {
        id: found
        objectName: "tileCandidatesFound"
        width: tiles.tileWidth
        height: tiles.height
        symbol: "doc.text.magnifyingglass"
        title: qsTr("Candidates found")
        value: Formats.plain(tiles.view.screen.candidatesFoundCount)
        caption: qsTr("Meeting size threshold")
    }

    AbstractButton {
        id: spaceButton
        objectName: "tileSpaceToReview"
        width: tiles.tileWidth
        height: tiles.height
        enabled: tiles.view.screen.candidatesShown
        hoverEnabled: true
        ToolTip.visible: hovered
        ToolTip.text: qsTr("Show the files and folders counted in Space to review")
        ToolTip.delay: 600
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Space to review. Show all inspection candidates")
        Accessible.description: space.value
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: {
            tiles.view.screen.showAllCandidates()
            tiles.scrollHandle.scrollToMark("inspection-results")
        }
        background: Item {}
        FocusRing {
            shown: spaceButton.visualFocus
            controlRadius: 18
        }
        contentItem: SummaryTile {
            id: space
            symbol: "internaldrive"
            title: qsTr("Space to review")
            value: Formats.bytes(tiles.view.screen.spaceToReviewBytes)
            caption: qsTr("Click to review candidates  →")
            dimmed: !spaceButton.enabled
            scale: spaceButton.down ? 0.98 : 1
        }
    }

    SummaryTile {
        id: tray
        objectName: "tileOnTheTray"
        width: tiles.tileWidth
        height: tiles.height
        symbol: "checkmark.circle"
        title: qsTr("On the tray")
        value: Formats.bytes(tiles.view.screen.selectedBytes)
        caption: qsTr("Awaiting your approval")
    }
}
