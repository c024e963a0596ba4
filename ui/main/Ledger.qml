import Dustwane
import QtQuick

// The receipt of the last cleanup: what moved (each with "Put Back"), what
// did not, and what the system said.
QuimblesPanel {
    id: ledgerCard

    required property ContentView view
    readonly property LedgerView ledger: view.ledger

    Row {
        width: parent.width
        spacing: 16
        SymbolIcon {
            id: seal
            width: 34
            height: 34
            symbol: "checkmark.seal"
            color: Theme.wine
        }
        Column {
            width: parent.width - seal.width - parent.spacing
            spacing: 8
            Text {
                text: qsTr("The Butler's Ledger")
                color: Theme.slate
                font.pixelSize: 22
                font.bold: true
            }
            Text {
                width: parent.width
                text: qsTr("“Every item accounted for. One must keep the books, even when tidying.”")
                color: Theme.secondary
                font.pixelSize: 13
                font.italic: true
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "ledgerSummary"
                width: parent.width
                text: ledgerCard.ledger.summary
                color: Theme.deepNavy
                font.pixelSize: 15
                font.bold: true
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: ledgerCard.ledger.estimateLine
                color: Theme.secondary
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }

            Column {
                visible: ledgerCard.ledger.movedNames.length > 0
                width: parent.width
                spacing: 5
                topPadding: 4
                Text {
                    text: qsTr("Moved to Trash")
                    color: Theme.slate
                    font.pixelSize: 14
                    font.bold: true
                }
                Repeater {
                    model: ledgerCard.ledger.movedNames
                    // One moved item, with "Put Back" until it is back.
                    Column {
                        id: movedRow
                        required property string modelData
                        required property int index
                        readonly property string putBackState:
                            ledgerCard.ledger.putBackStates[index] || "inTrash"
                        width: parent.width
                        spacing: 2
                        Row {
                            spacing: 14
                            IconLabel {
                                id: movedName
                                objectName: "ledgerMovedName"
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: movedRow.putBackState === "putBack" ? "arrow.uturn.backward"
                                                                            : "checkmark.circle.fill"
                                symbolColor: Theme.wine
                                text: movedRow.modelData
                            }
                            ActionButton {
                                objectName: "ledgerPutBackButton"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: movedRow.putBackState !== "putBack"
                                kind: "link"
                                symbol: "arrow.uturn.backward"
                                text: qsTr("Put Back")
                                tip: qsTr("Return it to the folder it came from. Nothing there is replaced.")
                                Accessible.description: qsTr("Put back %1").arg(movedRow.modelData)
                                fontPixelSize: 12
                                enabled: !ledgerCard.view.screen.busy
                                onClicked: ledgerCard.view.screen.putBack(movedRow.index)
                            }
                        }
                        Text {
                            objectName: "ledgerPutBackLine"
                            visible: text.length > 0
                            width: parent.width
                            leftPadding: movedName.symbolSize + movedName.spacing
                            text: ledgerCard.ledger.putBackLines[movedRow.index] || ""
                            color: movedRow.putBackState === "refused" ? Theme.wine : Theme.secondary
                            font.pixelSize: 12
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            Column {
                visible: ledgerCard.ledger.notConfirmedNames.length > 0
                width: parent.width
                spacing: 5
                topPadding: 4
                Text {
                    text: qsTr("Not confirmed moved — inspect before retrying")
                    color: Theme.wine
                    font.pixelSize: 14
                    font.bold: true
                }
                Repeater {
                    model: ledgerCard.ledger.notConfirmedNames
                    IconLabel {
                        required property string modelData
                        objectName: "ledgerNotConfirmedName"
                        symbol: "exclamationmark.circle"
                        symbolColor: Theme.wine
                        text: modelData
                    }
                }
            }

            Column {
                visible: ledgerCard.ledger.hasError
                width: parent.width
                spacing: 8
                topPadding: 4
                SelectableText {
                    objectName: "ledgerError"
                    width: parent.width
                    text: ledgerCard.ledger.errorLine
                    color: Theme.wine
                    font.family: "monospace"
                    font.pixelSize: 12
                }
                Text {
                    width: parent.width
                    text: ledgerCard.view.words.accessGuidance
                    color: Theme.deepNavy
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
                ActionButton {
                    objectName: "grantFolderAccessButton"
                    kind: "bordered"
                    symbol: "folder.badge.plus"
                    text: qsTr("Grant Folder Access…")
                    enabled: !ledgerCard.view.screen.busy
                    onClicked: ledgerCard.view.screen.grantFolderAccess()
                }
            }

            Text {
                text: ledgerCard.ledger.dateText
                color: Theme.secondary
                font.pixelSize: 12
            }
        }
    }
}
