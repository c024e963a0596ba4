import Dustwane
import QtQuick
import QtQuick.Controls

// What is inspected, and the minimum size of what is listed.
QuimblesPanel {
    id: controls

    required property ContentView view

    Column {
        width: parent.width
        spacing: 14

        IconLabel {
            symbol: "slider.horizontal.3"
            symbolColor: Theme.wine
            text: qsTr("Inspection Controls")
            color: Theme.slate
            font.pixelSize: 17
            font.bold: true
        }

        Flow {
            width: parent.width
            spacing: 12
            ActionButton {
                objectName: "inspectMyMacButton"
                kind: "prominent"
                symbol: "magnifyingglass"
                text: controls.view.screen.scanning ? qsTr("Inspecting…") : controls.view.words.inspectComputer
                fontPixelSize: 15
                padding: 12
                leftPadding: 20
                rightPadding: 20
                enabled: !controls.view.screen.busy
                onClicked: controls.view.screen.inspectMyMac()
            }
            ActionButton {
                objectName: "inspectFolderButton"
                kind: "bordered"
                symbol: "folder.badge.magnifyingglass"
                text: qsTr("Inspect Another Folder")
                fontPixelSize: 15
                padding: 12
                leftPadding: 20
                rightPadding: 20
                enabled: !controls.view.screen.busy
                onClicked: controls.view.screen.inspectAnotherFolder()
            }
        }

        Row {
            spacing: 12
            IconLabel {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "line.3.horizontal.decrease"
                text: qsTr("Minimum size")
                color: Theme.deepNavy
            }
            MenuPicker {
                objectName: "minimumSizeMenu"
                title: qsTr("Minimum candidate size")
                tip: qsTr("Only show results at or above this size; the scan itself is unchanged")
                model: controls.view.screen.minimumSizeLabels
                currentIndex: controls.view.screen.minimumSizeIndex
                onActivated: index => controls.view.screen.minimumSizeIndex = index
            }
        }

        Text {
            width: parent.width
            text: qsTr("Choose where to inspect, then filter the findings. Nothing is selected or removed automatically.")
            color: Theme.secondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }
}
