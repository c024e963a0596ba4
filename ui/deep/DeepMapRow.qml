import QtQuick
import QtQuick.Layouts
import Dustwane

// One entry of the map's list: name, size, share of the folder shown, a bar
// beside the largest, counts, newest change, marks; read as one sentence.
Rectangle {
    id: row

    required property int index
    required property string name
    required property string sizeText
    required property real bar
    required property string shareText
    required property string countsText
    required property string changedText
    required property string statusText
    required property string findingsText
    required property bool isFolder
    required property bool opens
    required property string accessibleText
    property bool current: false
    // The list hands its focus to its current row, which shows the ring.
    readonly property bool visualFocus: activeFocus

    signal activated()
    signal chosen()

    implicitHeight: 54
    color: current ? Theme.sheetButtonPressed : (hover.hovered ? Theme.sheetButtonHovered : "transparent")
    radius: 6

    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleText
    Accessible.selected: current

    FocusRing {
        shown: row.activeFocus
        gap: 0
        controlRadius: 6
    }

    HoverHandler { id: hover }
    TapHandler {
        onTapped: row.chosen()
        onDoubleTapped: row.activated()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10
        SymbolIcon {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            symbol: row.isFolder ? "folder" : "doc.text.magnifyingglass"
            color: row.isFolder ? Theme.slate : Theme.secondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    Layout.fillWidth: true
                    text: row.name
                    elide: Text.ElideMiddle
                    color: Theme.deepNavy
                    font.pixelSize: 13
                    font.bold: row.isFolder
                }
                Text {
                    visible: row.findingsText.length > 0
                    text: row.findingsText
                    color: Theme.wine
                    font.pixelSize: 11
                    font.bold: true
                }
                Text {
                    text: row.sizeText
                    color: Theme.slate
                    font.family: "monospace"
                    font.pixelSize: 12
                }
                Text {
                    Layout.preferredWidth: 62
                    horizontalAlignment: Text.AlignRight
                    text: row.shareText
                    color: Theme.secondary
                    font.pixelSize: 12
                }
            }
            SizeBar {
                Layout.fillWidth: true
                share: row.bar
                fillColor: row.isFolder ? Theme.slate : Theme.secondary
            }
            Text {
                Layout.fillWidth: true
                text: [row.countsText, row.changedText, row.statusText].filter(t => t.length > 0).join(" · ")
                elide: Text.ElideRight
                color: row.statusText.length > 0 ? Theme.wine : Theme.secondary
                font.pixelSize: 11
            }
        }
    }
}
