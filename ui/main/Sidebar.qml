import Dustwane
import QtQuick
import QtQuick.Controls

// The fixed left column: identity, category tabs, the Deep Inspection entry
// card, the About button and the butler's rule.
Rectangle {
    id: sidebar

    required property ContentView view

    color: Theme.inkNavy
    implicitWidth: 320

    // Scrolls when the window is lower than the sidebar's contents.
    Flickable {
        id: scroller
        objectName: "sidebarScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: stack.height + 40
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            Accessible.name: qsTr("Scroll the sidebar")
            policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
    }

    FocusFollower { flickable: scroller }

    Column {
        id: stack
        parent: scroller.contentItem
        x: 20
        y: 20
        width: sidebar.width - 40
        spacing: 22

        // Identity block
        Column {
            width: parent.width
            spacing: 12
            Row {
                spacing: 14
                AbstractButton {
                    id: portraitButton
                    objectName: "notebookPortraitButton"
                    width: 100
                    height: 100
                    hoverEnabled: true
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("From the Butler’s Notebook")
                    ToolTip.delay: 600
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("Open Mr. Quimbles’ private notebook")
                    Accessible.description: ToolTip.text
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: sidebar.view.windowState.openNotebook()
                    background: Item {}
                    FocusRing {
                        shown: portraitButton.visualFocus
                        onDark: true
                        controlRadius: 12
                    }
                    contentItem: MrQuimblesPortrait {
                        fileName: "mr-quimbles-signature"
                        scale: portraitButton.down ? 0.97 : 1
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Text {
                        text: qsTr("DUSTWANE")
                        color: "white"
                        font.pixelSize: 22
                        font.bold: true
                        font.letterSpacing: 3.5
                    }
                    Text {
                        text: qsTr("Starring Mr. Quimbles")
                        color: Theme.lightGrey
                        font.pixelSize: 13
                    }
                }
            }
            Text {
                width: parent.width
                text: qsTr("The gentleman's approach to digital housekeeping.")
                color: "white"
                opacity: 0.9
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.italic: true
            }
        }

        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.14) }

        // Category tabs
        Column {
            width: parent.width
            spacing: 10
            CategoryTab {
                objectName: "categoryTab-all"
                width: parent.width
                text: qsTr("The Whole Estate")
                symbol: "square.grid.2x2"
                // On the deep screen only its card is the page shown.
                selected: !sidebar.view.windowState.showingDeepInspection && sidebar.view.screen.filterIndex === -1
                onClicked: sidebar.view.screen.chooseCategory(-1)
            }
            Repeater {
                model: sidebar.view.screen.categoryTitles
                CategoryTab {
                    required property int index
                    required property string modelData
                    objectName: "categoryTab-" + index
                    width: parent.width
                    text: modelData
                    symbol: sidebar.view.screen.categorySymbols[index]
                    selected: !sidebar.view.windowState.showingDeepInspection
                              && sidebar.view.screen.filterIndex === index
                    onClicked: sidebar.view.screen.chooseCategory(index)
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.14) }

        DeepEntryCard {
            objectName: "deepEntryCard"
            width: parent.width
            selected: sidebar.view.windowState.showingDeepInspection
            onActivated: sidebar.view.windowState.enterDeepInspection()
        }

        ActionButton {
            objectName: "aboutButton"
            kind: "borderless"
            text: qsTr("About Dustwane")
            symbol: "info.circle"
            textColor: "white"
            onDark: true
            leftPadding: 6
            tip: qsTr("Meet Mr. Quimbles and learn about Dustwane")
            onClicked: sidebar.view.windowState.openAbout()
        }

        // The rule panel
        Rectangle {
            width: parent.width
            height: rule.implicitHeight + 32
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.04)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.16)
            Column {
                id: rule
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                Text {
                    text: qsTr("MR. QUIMBLES' RULE")
                    color: Theme.lightGrey
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 1.5
                }
                Text {
                    width: parent.width
                    text: qsTr("“I tidy. I do not meddle.”")
                    color: "white"
                    font.pixelSize: 17
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "ruleLastLine"
                    width: parent.width
                    text: qsTr("Nothing is removed without your express approval.")
                    color: "white"
                    opacity: 0.85
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
