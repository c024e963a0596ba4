import Dustwane
import QtQuick
import QtQuick.Controls

// One candidate: approval checkbox, category icon, name and risk badge,
// path, explanation, notes, file-manager link, and the size at the trailing edge.
CardSegment {
    id: row

    required property ContentView view
    required property int index
    required property var itemId
    required property string name
    required property string path
    required property string symbol
    required property string riskText
    required property bool review
    required property string explanation
    required property string sizeText
    required property bool checked
    required property bool expanded
    required property string whatIFound
    required property string whatHappens
    required property string canRebuild
    required property var urlBytes
    required property string spoken

    property real contentX: 20
    property real contentWidth: width - 40

    // The list is one stop for Tab: only the row the keyboard is on (the
    // list's rowStop) takes it; the arrow keys move between the rows.
    readonly property ListView list: ListView.view
    readonly property bool isTabStop: !list || list.rowStop === index
    function takeFocus() { approval.forceActiveFocus(Qt.TabFocusReason) }

    implicitHeight: body.implicitHeight + 1

    Item {
        id: body
        x: row.contentX
        width: row.contentWidth
        implicitHeight: Math.max(details.implicitHeight, 40) + 28

        // The row's one stop for the keyboard: Space or Enter approves, and a
        // screen reader hears the whole row as one sentence.
        CheckBox {
            id: approval
            objectName: "candidateCheckbox"
            y: 12
            checked: row.checked
            // Its ring goes round the whole row; that is what is scrolled into view.
            property Item focusArea: rowRing
            Accessible.name: row.spoken
            Accessible.description: row.explanation
            activeFocusOnTab: row.isTabStop
            readonly property bool takesArrowKeys: true
            onActiveFocusChanged: if (activeFocus && row.list) row.list.rowStop = row.index
            Keys.onReturnPressed: toggled()
            Keys.onEnterPressed: toggled()
            // A screen reader's press or toggle approves as Space does.
            Accessible.onPressAction: toggled()
            Accessible.onToggleAction: toggled()
            Keys.onPressed: event => {
                if (!row.list || (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)))
                    return
                const perPage = Math.max(1, Math.floor(row.list.height / Math.max(row.height, 1)) - 1)
                let target
                switch (event.key) {
                case Qt.Key_Up: target = row.index - 1; break
                case Qt.Key_Down: target = row.index + 1; break
                case Qt.Key_PageUp: target = row.index - perPage; break
                case Qt.Key_PageDown: target = row.index + perPage; break
                case Qt.Key_Home: target = 0; break
                case Qt.Key_End: target = row.list.count - 1; break
                default: return
                }
                event.accepted = true
                row.list.focusRow(target)
            }
            onToggled: {
                row.view.screen.toggleCandidate(row.itemId)
                // The model decides; keep the box bound to it.
                checked = Qt.binding(() => row.checked)
            }
        }

        FocusRing {
            id: rowRing
            anchors.fill: undefined
            anchors.margins: 0
            x: -10
            y: 4
            width: body.width + 16
            height: body.height - 8
            shown: approval.visualFocus
            controlRadius: 10
        }

        SymbolIcon {
            id: categoryIcon
            x: approval.width + 8
            y: 16
            width: 28
            height: 28
            symbol: row.symbol
            color: Theme.wine
        }

        Column {
            id: details
            x: categoryIcon.x + categoryIcon.width + 14
            y: 14
            width: body.width - x - size.width - 20
            spacing: 5

            Row {
                spacing: 10
                width: parent.width
                Text {
                    id: nameText
                    objectName: "candidateName"
                    width: Math.min(implicitWidth, parent.width - badge.width - 10)
                    text: row.name
                    color: Theme.deepNavy
                    font.pixelSize: 15
                    font.bold: true
                    elide: Text.ElideMiddle
                    HoverHandler { id: nameHover }
                    ToolTip.visible: nameHover.hovered
                    ToolTip.text: row.name
                    ToolTip.delay: 600
                }
                Rectangle {
                    id: badge
                    anchors.verticalCenter: nameText.verticalCenter
                    width: badgeText.implicitWidth + 16
                    height: badgeText.implicitHeight + 6
                    radius: height / 2
                    color: Qt.rgba(Theme.lightGrey.r, Theme.lightGrey.g, Theme.lightGrey.b, 0.45)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: row.riskText
                        color: row.review ? Theme.wine : Theme.inkNavy
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }

            SelectableText {
                width: parent.width
                text: row.path
                font.pixelSize: 12
                wrapMode: TextEdit.WrapAnywhere
            }

            Text {
                width: parent.width
                text: row.explanation
                color: Qt.rgba(Theme.deepNavy.r, Theme.deepNavy.g, Theme.deepNavy.b, 0.8)
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }

            InspectionNotesView {
                width: parent.width
                tabStop: row.isTabStop
                about: row.name
                expanded: row.expanded
                whatIFound: row.whatIFound
                why: row.explanation
                whatHappens: row.whatHappens
                canRebuild: row.canRebuild
                onToggled: expanded => row.view.screen.candidates.setExpanded(row.index, expanded)
            }

            ActionButton {
                objectName: "showInFinderButton"
                activeFocusOnTab: row.isTabStop
                kind: "link"
                text: row.view.words.showInFileManager
                // Named with its target: a list holds many of these.
                Accessible.name: qsTr("%1 · %2", "a button, then what it acts on").arg(text).arg(row.path)
                Accessible.description: row.path
                fontPixelSize: 12
                onClicked: row.view.windowState.revealPath(row.urlBytes)
            }
        }

        Text {
            id: size
            objectName: "candidateSize"
            anchors.right: parent.right
            y: 16
            text: row.sizeText
            color: Theme.slate
            font.pixelSize: 15
            font.bold: true
        }
    }

    Divider {
        x: row.contentX
        anchors.bottom: parent.bottom
        width: row.contentWidth
    }
}
