import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Dustwane

// The About sheet. Version and build are read afresh from the application's
// information dictionary each time it is presented.
SheetPopup {
    id: about

    // The window's words for the platform's things.
    required property PlatformWords words
    // The version, build and web page, owned by the window's content.
    required property AboutInfo info

    width: 780
    height: 660
    padding: 30

    onAboutToShow: {
        info.dismissWebsiteFailure()
    }

    background: Rectangle {
        color: Theme.nearWhite
        radius: 12
        border.color: Theme.lightGrey
    }

    contentItem: ColumnLayout {
        spacing: 18

        RowLayout {
            Layout.fillWidth: true
            spacing: 18

            Rectangle {
                Layout.preferredWidth: 100
                Layout.preferredHeight: 100
                radius: 14
                color: "white"
                border.color: Theme.lightGrey
                MrQuimblesPortrait {
                    anchors.fill: parent
                    anchors.margins: 5
                    fileName: "mr-quimbles-signature"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: qsTr("DUSTWANE")
                    color: Theme.slate
                    font.pixelSize: 34
                    font.bold: true
                    font.letterSpacing: 5
                }
                Text {
                    text: qsTr("Starring Mr. Quimbles")
                    color: Theme.wine
                    font.pixelSize: 16
                    font.bold: true
                }
                Text {
                    objectName: "versionLine"
                    Layout.fillWidth: true
                    text: info.versionLine
                    color: Theme.secondary
                    font.pixelSize: 12
                }
            }

            QuimblesButton {
                objectName: "aboutCloseIcon"
                Layout.alignment: Qt.AlignTop
                kind: "plain"
                symbol: "xmark"
                symbolSize: 16
                hint: qsTr("Close About")
                onClicked: about.close()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 3
            color: Theme.wine
        }

        Text {
            Layout.fillWidth: true
            text: qsTr("The gentleman's approach to digital housekeeping.")
            color: Theme.slate
            font.pixelSize: 22
            wrapMode: Text.Wrap
        }

        Text {
            Layout.fillWidth: true
            text: about.words.aboutInvitation
            color: Theme.deepNavy
            font.pixelSize: 14
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            Repeater {
                model: [
                    { symbol: "checkmark.shield", text: qsTr("Standard Inspection · Review candidates and approve each cleanup yourself.") },
                    { symbol: "water.waves", text: about.words.aboutDeepInspection },
                    { symbol: "lock.shield", text: qsTr("Private and local · No account or subscription required.") }
                ]
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 12
                    SymbolIcon {
                        Layout.preferredWidth: 20
                        Layout.preferredHeight: 20
                        symbol: modelData.symbol
                        color: Theme.wine
                    }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.text
                        color: Theme.deepNavy
                            font.pixelSize: 15
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: motto.implicitHeight + 36
            radius: 14
            color: Qt.rgba(Theme.wine.r, Theme.wine.g, Theme.wine.b, 0.08)
            Text {
                id: motto
                anchors.centerIn: parent
                text: qsTr("“I tidy. I do not meddle.”")
                color: Theme.wine
                font.pixelSize: 26
                font.family: "serif"
                font.italic: true
            }
        }

        Item { Layout.fillHeight: true }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Made with care by the Dustwane team.")
                    color: Theme.deepNavy
                    font.pixelSize: 13
                }
                Text {
                    text: qsTr("Free. With no strings attached.")
                    color: Theme.secondary
                    font.pixelSize: 12
                }
            }
            QuimblesButton {
                objectName: "visitWebsite"
                symbol: "arrow.up.right.square"
                text: qsTr("Visit the Website")
                onClicked: info.openWebsite()
            }
            QuimblesButton {
                objectName: "aboutClose"
                kind: "prominent"
                text: qsTr("Close")
                onClicked: about.close()
            }
        }

        // Says so when no browser opened the website.
        FailureNotice {
            objectName: "websiteFailureNotice"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            message: info.websiteFailure
            copyLabel: qsTr("Copy Address")
            copiedLabel: qsTr("Address Copied")
            onCopyRequested: info.copyWebsiteAddress()
            onDismissed: info.dismissWebsiteFailure()
        }
    }
}
