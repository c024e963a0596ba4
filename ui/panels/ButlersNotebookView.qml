import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dustwane

// The butler's remarks, one at a time or all together. Each presentation
// starts again at the first remark, one at a time.
SheetPopup {
    id: notebook

    property int currentIndex: 0
    property bool showAll: false

    function advance() {
        currentIndex = NotebookRemarks.next(currentIndex)
    }

    width: 710
    height: 520
    padding: 0

    onAboutToShow: {
        currentIndex = 0
        showAll = false
    }

    background: Rectangle {
        color: Theme.nearWhite
        radius: 12
        border.color: Theme.lightGrey
    }

    contentItem: ColumnLayout {
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 16

            Rectangle {
                Layout.preferredWidth: 74
                Layout.preferredHeight: 74
                radius: 12
                color: "white"
                border.color: Theme.lightGrey
                MrQuimblesPortrait {
                    anchors.fill: parent
                    anchors.margins: 4
                    fileName: "mr-quimbles-signature"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    text: qsTr("FROM THE BUTLER'S NOTEBOOK")
                    color: Theme.wine
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 1.6
                }
                Text {
                    text: qsTr("Mr. Quimbles, Off the Record")
                    color: Theme.slate
                    font.pixelSize: 24
                    font.bold: true
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("A collection of observations gathered in the course of service.")
                    color: Theme.secondary
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }

            QuimblesButton {
                objectName: "notebookCloseIcon"
                Layout.alignment: Qt.AlignTop
                kind: "plain"
                symbol: "xmark"
                symbolSize: 16
                tint: Theme.slate
                hint: qsTr("Close notebook")
                Accessible.name: qsTr("Close")
                onClicked: notebook.close()
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.lightGrey }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "singleRemark"
                visible: !notebook.showAll
                anchors.centerIn: parent
                width: parent.width - 80
                spacing: 18

                TextEdit {
                    objectName: "remarkText"
                    Layout.fillWidth: true
                    text: NotebookRemarks.quoted(notebook.currentIndex)
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignHCenter
                    color: Theme.deepNavy
                    font.pixelSize: 24
                    font.family: "serif"
                }
                Text {
                    objectName: "remarkCounter"
                    Layout.alignment: Qt.AlignHCenter
                    text: NotebookRemarks.counter(notebook.currentIndex)
                    color: Theme.secondary
                    font.pixelSize: 11
                    font.bold: true
                    font.letterSpacing: 1.8
                }
            }

            ScrollView {
                id: allRemarks
                objectName: "allRemarks"
                visible: notebook.showAll
                anchors.fill: parent
                anchors.topMargin: 6
                anchors.bottomMargin: 6
                contentWidth: availableWidth
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                // One stop for Tab; the arrow keys, Page Up, Page Down, Home
                // and End read through the remarks.
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                Accessible.name: qsTr("All of Mr. Quimbles’ remarks")
                Keys.onPressed: event => {
                    const flick = contentItem
                    const step = 40
                    const page = Math.max(step, flick.height - step)
                    const bottom = Math.max(0, flick.contentHeight - flick.height)
                    let y = flick.contentY
                    switch (event.key) {
                    case Qt.Key_Up: y -= step; break
                    case Qt.Key_Down: y += step; break
                    case Qt.Key_PageUp: y -= page; break
                    case Qt.Key_PageDown: y += page; break
                    case Qt.Key_Home: y = 0; break
                    case Qt.Key_End: y = bottom; break
                    default: return
                    }
                    flick.contentY = Math.max(0, Math.min(y, bottom))
                    event.accepted = true
                }

                Column {
                    width: parent.width
                    Repeater {
                        model: NotebookRemarks.count
                        delegate: Column {
                            required property int index
                            width: parent.width
                            Row {
                                objectName: "remarkRow"
                                x: 24
                                width: parent.width - 48
                                spacing: 14
                                topPadding: 10
                                bottomPadding: 10
                                Text {
                                    width: 26
                                    text: NotebookRemarks.number(index)
                                    color: Theme.wine
                                    font.family: "monospace"
                                    font.pixelSize: 14
                                    font.bold: true
                                }
                                TextEdit {
                                    width: parent.width - 40
                                    text: NotebookRemarks.quoted(index)
                                    readOnly: true
                                    selectByMouse: true
                                    wrapMode: TextEdit.Wrap
                                    color: Theme.deepNavy
                                    font.pixelSize: 15
                                }
                            }
                            Rectangle {
                                objectName: "remarkDivider"
                                visible: index < NotebookRemarks.count - 1
                                x: 24
                                width: parent.width - 48
                                height: visible ? 1 : 0
                                color: Theme.lightGrey
                            }
                        }
                    }
                }
            }
            FocusRing {
                anchors.fill: allRemarks
                shown: allRemarks.visualFocus
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.lightGrey }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 18
            Layout.leftMargin: 24
            Layout.rightMargin: 24

            QuimblesButton {
                objectName: "modeButton"
                text: notebook.showAll ? qsTr("One at a Time") : qsTr("View All Remarks")
                onClicked: notebook.showAll = !notebook.showAll
            }
            Item { Layout.fillWidth: true }
            QuimblesButton {
                objectName: "anotherRemark"
                visible: !notebook.showAll
                kind: "prominent"
                symbol: "book.closed"
                text: qsTr("Another Remark")
                onClicked: notebook.advance()
            }
        }
    }
}
