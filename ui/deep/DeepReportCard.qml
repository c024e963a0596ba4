import QtQuick
import QtQuick.Layouts
import Dustwane

// What the last dive brought to light. Every section starts collapsed, so the
// report opens as a table of contents whose headers carry the figures.
QuimblesPanel {
    id: card

    property DeepReport report
    readonly property PlatformWords words: report ? report.words : null
    signal reveal(var pathBytes)

    component SectionTitle: Column {
        property string title
        property string summary
        width: parent ? parent.width : 0
        spacing: 2
        Text {
            width: parent.width
            text: parent.title
            wrapMode: Text.Wrap
            color: Theme.slate
            font.pixelSize: 16
            font.bold: true
        }
        Text {
            width: parent.width
            text: parent.summary
            wrapMode: Text.Wrap
            color: Theme.secondary
            font.pixelSize: 12
        }
    }
    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: Theme.lightGrey
    }
    component Paragraph: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
        color: Theme.deepNavy
        font.pixelSize: 13
    }

    Column {
        width: parent.width
        spacing: 16

        Text {
            text: qsTr("Objects brought to light")
            color: Theme.slate
            font.pixelSize: 22
            font.bold: true
        }
        Paragraph {
            text: card.words ? card.words.reportIntroduction : ""
        }
        Paragraph {
            objectName: "emptyReportText"
            visible: card.report && card.report.isEmpty
            text: qsTr("Nothing fitting the current discovery rules surfaced during this dive.")
            color: Theme.wine
        }

        DeepDisclosure {
            id: foldersSection
            objectName: "foldersSection"
            width: parent.width
            accessibleName: foldersTitle.title
            accessibleDescription: foldersTitle.summary
            header: SectionTitle {
                id: foldersTitle
                title: qsTr("Storage Intelligence · Largest Folders")
                summary: card.report ? card.report.foldersSummary : ""
            }
            body: Component {
                Column {
                    spacing: 10
                    Paragraph {
                        text: card.words ? card.words.largestFoldersNote : ""
                    }
                    Paragraph {
                        visible: card.report.folders.count === 0
                        text: qsTr("No folder sizes were available from the inspected locations.")
                        color: Theme.secondary
                    }
                    Repeater {
                        model: card.report.folders
                        delegate: Column {
                            required property string name
                            required property string sizeText
                            required property real share
                            required property string pathText
                            required property var pathBytes
                            required property string countedText
                            required property var childEntries
                            width: parent.width
                            spacing: 8
                            DeepFolderEntry {
                                objectName: "folderEntry"
                                width: parent.width
                                name: parent.name
                                sizeText: parent.sizeText
                                share: parent.share
                                pathText: parent.pathText
                                pathBytes: parent.pathBytes
                                countedText: parent.countedText
                                childEntries: parent.childEntries
                                words: card.words
                                onReveal: (bytes) => card.reveal(bytes)
                            }
                            Divider {}
                        }
                    }
                }
            }
        }

        Divider {}

        DeepDisclosure {
            objectName: "duplicatesSection"
            width: parent.width
            accessibleName: duplicatesTitle.title
            accessibleDescription: duplicatesTitle.summary
            header: SectionTitle {
                id: duplicatesTitle
                title: qsTr("Identical files · Verified duplicates")
                summary: card.report ? card.report.duplicatesSummary : ""
            }
            body: Component {
                Column {
                    spacing: 10
                    Paragraph {
                        text: card.words ? card.words.duplicatesNote : ""
                    }
                    Paragraph {
                        text: card.report.duplicatesCheckedText
                        color: Theme.secondary
                    }
                    Paragraph {
                        visible: card.report.duplicates.count === 0
                        text: qsTr("No identical file groups confirmed in this inspection.")
                        color: Theme.secondary
                    }
                    Repeater {
                        model: card.report.duplicates
                        delegate: Rectangle {
                            id: duplicateGroup
                            required property string title
                            required property real share
                            required property var files
                            objectName: "duplicateBlock"
                            width: parent.width
                            height: block.implicitHeight + 20
                            radius: 10
                            color: Theme.groupFill
                            border.color: Theme.groupBorder
                            Column {
                                id: block
                                x: 12
                                y: 10
                                width: parent.width - 24
                                spacing: 6
                                Text {
                                    text: title
                                    color: Theme.wine
                                    font.pixelSize: 13
                                    font.bold: true
                                }
                                SizeBar {
                                    objectName: "duplicateSizeBar"
                                    width: parent.width
                                    share: duplicateGroup.share
                                    fillColor: Theme.wine
                                }
                                Repeater {
                                    model: files
                                    delegate: RowLayout {
                                        required property var modelData
                                        width: block.width
                                        spacing: 10
                                        TextEdit {
                                            Layout.fillWidth: true
                                            text: modelData.pathText
                                            readOnly: true
                                            selectByMouse: true
                                            wrapMode: TextEdit.WrapAnywhere
                                            textFormat: TextEdit.PlainText
                                            color: Theme.deepNavy
                                            font.pixelSize: 12
                                        }
                                        QuimblesButton {
                                            kind: "link"
                                            text: card.words ? card.words.fileManagerButton : ""
                                            // Named with its target: a list holds many of these.
                                            Accessible.name: qsTr("%1 · %2", "a button, then what it acts on").arg(text).arg(modelData.pathText)
                                            Accessible.description: modelData.pathText
                                            onClicked: card.reveal(modelData.pathBytes)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Divider {
            visible: systemSection.visible
        }

        DeepDisclosure {
            id: systemSection
            objectName: "systemSection"
            width: parent.width
            visible: card.report !== null && card.report.systemShown
            readonly property var systemWords: card.report ? card.report.systemWords : ({})
            accessibleName: systemTitle.title
            accessibleDescription: systemTitle.summary
            header: SectionTitle {
                id: systemTitle
                title: systemSection.systemWords.title || ""
                summary: card.report ? card.report.systemSummary : ""
            }
            body: Component {
                Column {
                    spacing: 10
                    Paragraph {
                        text: systemSection.systemWords.note || ""
                    }
                    Paragraph {
                        objectName: "systemNotice"
                        visible: text.length > 0
                        text: card.report.systemNotice
                        color: Theme.wine
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Paragraph {
                        visible: card.report.systemFindings.count === 0
                        text: systemSection.systemWords.nothing || ""
                        color: Theme.secondary
                    }
                    Repeater {
                        model: card.report.systemFindings
                        delegate: Column {
                            required property string title
                            required property string summary
                            required property string sizeText
                            required property string reason
                            required property var commands
                            required property var items
                            required property string moreText
                            required property string pathText
                            required property var pathBytes
                            width: parent.width
                            DeepSystemRow {
                                objectName: "systemRow"
                                width: parent.width
                                title: parent.title
                                summary: parent.summary
                                sizeText: parent.sizeText
                                reason: parent.reason
                                commands: parent.commands
                                items: parent.items
                                moreText: parent.moreText
                                pathText: parent.pathText
                                pathBytes: parent.pathBytes
                                systemWords: systemSection.systemWords
                                words: card.words
                                onReveal: (bytes) => card.reveal(bytes)
                                onCopy: (command) => card.report.copyCommand(command)
                            }
                            Divider {}
                        }
                    }
                }
            }
        }

        Repeater {
            model: card.report ? card.report.leadGroups : null
            delegate: Column {
                id: groupSection
                required property string title
                required property string summary
                required property var leads
                width: parent.width
                spacing: 16
                Divider {}
                DeepDisclosure {
                    objectName: "leadGroupSection"
                    width: parent.width
                    accessibleName: groupSection.title
                    accessibleDescription: groupSection.summary
                    buildInBackground: groupSection.leads.count > 60
                    header: SectionTitle {
                        title: groupSection.title
                        summary: groupSection.summary
                    }
                    body: Component {
                        Column {
                            Repeater {
                                model: groupSection.leads
                                delegate: Column {
                                    required property string name
                                    required property string sizeText
                                    required property string caution
                                    required property bool cautionIsWarning
                                    required property string pathText
                                    required property var pathBytes
                                    required property string whatIFound
                                    required property string beforeRemoval
                                    width: parent.width
                                    DeepLeadRow {
                                        objectName: "leadRow"
                                        width: parent.width
                                        name: parent.name
                                        sizeText: parent.sizeText
                                        caution: parent.caution
                                        cautionIsWarning: parent.cautionIsWarning
                                        pathText: parent.pathText
                                        pathBytes: parent.pathBytes
                                        whatIFound: parent.whatIFound
                                        beforeRemoval: parent.beforeRemoval
                                        words: card.words
                                        onReveal: (bytes) => card.reveal(bytes)
                                    }
                                    Divider {}
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
