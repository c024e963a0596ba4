import Dustwane
import QtQuick
import QtQuick.Controls

// The butler's collapsible notes on one candidate.
Column {
    id: notes

    property bool expanded: false
    property string whatIFound
    property string why
    property string whatHappens
    property string canRebuild
    // What the notes are about, for screen readers: the candidate's name.
    property string about
    property bool tabStop: true
    signal toggled(bool expanded)

    spacing: 0

    DisclosureHeader {
        id: disclosure
        objectName: "notesDisclosure"
        activeFocusOnTab: notes.tabStop
        implicitWidth: content.implicitWidth + 4
        implicitHeight: content.implicitHeight + 4
        expanded: notes.expanded
        Accessible.name: label.text
        Accessible.description: notes.about
        onClicked: notes.toggled(!notes.expanded)
        FocusRing {
            shown: disclosure.visualFocus
            controlRadius: 4
        }
        Row {
            id: content
            x: 2
            y: 2
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "›"
                Accessible.ignored: true
                color: Theme.wine
                font.pixelSize: 16
                font.bold: true
                rotation: notes.expanded ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: 150 } }
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Mr. Quimbles' inspection notes")
                color: Theme.wine
                font.pixelSize: 13
                font.weight: Font.DemiBold
                font.underline: disclosure.hovered
            }
        }
    }

    Loader {
        width: notes.width
        active: notes.expanded
        visible: active
        sourceComponent: Column {
            objectName: "notesBody"
            width: notes.width
            topPadding: 9
            bottomPadding: 9
            spacing: 9
            NoteBlock { width: parent.width; topPadding: 8; bottomPadding: 8; title: qsTr("What I found"); body: notes.whatIFound }
            NoteBlock { width: parent.width; topPadding: 8; bottomPadding: 8; title: qsTr("Why it is on the tray"); body: notes.why }
            NoteBlock { width: parent.width; topPadding: 8; bottomPadding: 8; title: qsTr("What happens if removed"); body: notes.whatHappens }
            NoteBlock { width: parent.width; topPadding: 8; bottomPadding: 8; title: qsTr("Can it be rebuilt?"); body: notes.canRebuild }
            Text {
                width: parent.width
                text: qsTr("An inspection identifies candidates, not proof of rubbish. Nothing moves until you select an item and confirm the cleanup.")
                color: Theme.secondary
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
    }
}
