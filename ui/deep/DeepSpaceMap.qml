import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dustwane

// Where the space went: the rings of the folder shown and its entries,
// largest first. Enter or a double click opens a folder, Backspace or
// Alt+Up goes up; each entry can be shown in the file manager, and a folder
// handed to the Standard Inspection.
QuimblesPanel {
    id: card

    property DeepMap map
    property PlatformWords words
    signal reveal(var pathBytes)
    signal inspect(var pathBytes)

    readonly property int currentRow: list.currentIndex

    function openCurrent() {
        if (card.map && list.currentIndex >= 0)
            card.map.open(list.currentIndex)
    }

    Column {
        width: parent.width
        spacing: 12

        RowLayout {
            width: parent.width
            spacing: 12
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: qsTr("Where the Space Went")
                    color: Theme.slate
                    font.pixelSize: 18
                    font.bold: true
                }
                Text {
                    objectName: "mapMeasure"
                    width: parent.width
                    text: card.map ? card.map.measureText : ""
                    wrapMode: Text.Wrap
                    color: Theme.secondary
                    font.pixelSize: 12
                }
            }
            Switch {
                id: measureSwitch
                objectName: "apparentSwitch"
                text: qsTr("Apparent size")
                checked: card.map ? card.map.apparent : false
                onToggled: if (card.map) card.map.apparent = checked
                Accessible.name: qsTr("Show apparent sizes instead of disk usage")
                FocusRing { shown: measureSwitch.visualFocus; controlRadius: 6 }
            }
        }

        Text {
            objectName: "mapPartial"
            width: parent.width
            visible: card.map && card.map.partial
            text: card.map ? card.map.partialText : ""
            wrapMode: Text.Wrap
            color: Theme.wine
            font.pixelSize: 12
            font.italic: true
        }

        // The way back up.
        Flow {
            objectName: "breadcrumb"
            width: parent.width
            spacing: 4
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Path of the folder shown")
            Repeater {
                model: card.map ? card.map.breadcrumb : []
                delegate: Row {
                    required property var modelData
                    required property int index
                    spacing: 4
                    Text {
                        visible: index > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: "›"
                        color: Theme.secondary
                        font.pixelSize: 13
                    }
                    QuimblesButton {
                        kind: "link"
                        text: modelData.name
                        textSize: 13
                        enabled: card.map && index < card.map.breadcrumb.length - 1
                        onClicked: card.map.go(modelData.level)
                    }
                }
            }
        }

        Text {
            objectName: "mapTotals"
            width: parent.width
            text: card.map ? [card.map.totalText, card.map.countsText].filter(t => t.length > 0).join(" · ") : ""
            wrapMode: Text.Wrap
            color: Theme.deepNavy
            font.pixelSize: 13
            font.bold: true
        }

        GridLayout {
            width: parent.width
            columns: width > 760 ? 2 : 1
            columnSpacing: 18
            rowSpacing: 12

            Column {
                Layout.alignment: Qt.AlignTop
                spacing: 6
                DeepMapChart {
                    id: chart
                    objectName: "mapChart"
                    width: 300
                    height: 300
                    map: card.map
                    Accessible.role: Accessible.Chart
                    Accessible.name: qsTr("Rings of %1").arg(card.map ? card.map.title : "")
                }
                Text {
                    width: chart.width
                    height: 32
                    text: chart.hoveredText.length > 0 ? chart.hoveredText
                                                       : qsTr("Point at a ring to name it; click a folder to open it, the middle to go up.")
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    color: chart.hoveredText.length > 0 ? Theme.deepNavy : Theme.secondary
                    font.pixelSize: 12
                }
            }

            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8

                Rectangle {
                    width: parent.width
                    height: 380
                    radius: 8
                    color: "white"
                    border.color: Theme.groupBorder

                    ListView {
                        id: list
                        objectName: "mapList"
                        anchors.fill: parent
                        anchors.margins: 4
                        clip: true
                        model: card.map ? card.map.entries : null
                        currentIndex: count > 0 ? 0 : -1
                        activeFocusOnTab: true
                        keyNavigationEnabled: true
                        highlightMoveDuration: 0
                        boundsBehavior: Flickable.StopAtBounds
                        reuseItems: true
                        cacheBuffer: 200
                        ScrollBar.vertical: ScrollBar {}
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Entries of %1, largest first").arg(card.map ? card.map.title : "")

                        Keys.onReturnPressed: card.openCurrent()
                        Keys.onEnterPressed: card.openCurrent()
                        Keys.onPressed: (event) => {
                            const up = event.key === Qt.Key_Backspace
                                || (event.key === Qt.Key_Up && (event.modifiers & Qt.AltModifier))
                            if (up && card.map)
                                card.map.goUp()
                            // Every other key is the list's own (arrows, Page Up, …).
                            event.accepted = up
                        }

                        delegate: DeepMapRow {
                            width: ListView.view.width
                            current: ListView.isCurrentItem
                            onChosen: {
                                list.currentIndex = index
                                list.forceActiveFocus()
                            }
                            onActivated: card.map.open(index)
                        }

                        // As the controls tell it: the keyboard is on the list
                        // (its current row shows the ring).
                        readonly property bool visualFocus: activeFocus
                    }
                }

                Flow {
                    width: parent.width
                    spacing: 8
                    QuimblesButton {
                        objectName: "mapOpen"
                        symbol: "folder"
                        text: qsTr("Open")
                        enabled: list.currentItem && list.currentItem.opens
                        onClicked: card.openCurrent()
                    }
                    QuimblesButton {
                        objectName: "mapUp"
                        symbol: "arrow.up.to.line"
                        text: qsTr("Up")
                        enabled: card.map && card.map.canGoUp
                        onClicked: card.map.goUp()
                    }
                    QuimblesButton {
                        objectName: "mapReveal"
                        symbol: "arrow.up.right.square"
                        text: card.words ? qsTr("Show in %1").arg(card.words.fileManagerButton) : ""
                        enabled: list.currentIndex >= 0
                        onClicked: card.reveal(card.map.pathOf(list.currentIndex))
                    }
                    QuimblesButton {
                        objectName: "mapInspect"
                        kind: "prominent"
                        symbol: "magnifyingglass"
                        text: qsTr("Inspect This Folder")
                        hint: qsTr("Look into this folder with the Standard Inspection, where what you approve goes to the Trash with proof and can be put back.")
                        enabled: list.currentItem && list.currentItem.isFolder
                        onClicked: card.inspect(card.map.pathOf(list.currentIndex))
                    }
                }
            }
        }
    }
}
