import Dustwane
import QtQuick

// The welcome card at the top of the standard content, with the store's
// status and result lines.
QuimblesPanel {
    id: hero

    required property ContentView view

    Row {
        width: parent.width
        spacing: 24
        MrQuimblesPortrait {
            id: portrait
            width: 150
            height: 176
            fileName: "mr-quimbles-hero"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - portrait.width - parent.spacing
            spacing: 12
            Text {
                width: parent.width
                text: qsTr("“Good heavens. What have we here?”")
                color: Theme.slate
                font.pixelSize: 26
                font.bold: true
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: qsTr("An app that departed without its luggage? A compiler that built an annex? Allow me to investigate. I shall touch nothing without asking.")
                color: Theme.secondary
                font.pixelSize: 14
                wrapMode: Text.Wrap
                lineHeight: 1.15
            }
            Column {
                spacing: 6
                topPadding: 4
                IconLabel {
                    objectName: "heroStatusLine"
                    symbol: "folder"
                    symbolColor: Theme.wine
                    text: hero.view.screen.statusLine
                    maximumWidth: hero.width - portrait.width - 64
                }
                IconLabel {
                    objectName: "heroResultLine"
                    symbol: "checkmark.shield"
                    symbolColor: Theme.wine
                    text: hero.view.screen.lastResult
                    font.weight: Font.DemiBold
                    maximumWidth: hero.width - portrait.width - 64
                }
            }
        }
    }
}
