import Dustwane
import QtQuick
import QtQuick.Controls

// "May I clear the selected items?": the last question before a cleanup.
Dialog {
    id: dialog

    required property ContentView view
    property bool confirmed: false

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 460
    padding: 24
    topPadding: 22

    onAboutToShow: confirmed = false
    // The keyboard starts on the answer that changes nothing.
    onOpened: decline.forceActiveFocus(Qt.TabFocusReason)

    // Named for screen readers by its question; drawn by the content below.
    title: titleText.text
    header: Item {}
    onClosed: {
        if (confirmed)
            view.screen.confirmCleanup()
        else
            view.screen.declineCleanup()
    }

    Overlay.modal: Rectangle { color: Qt.rgba(0.06, 0.12, 0.22, 0.35) }

    background: Rectangle {
        radius: 14
        color: "white"
        border.width: 1
        border.color: Theme.lightGrey
    }

    contentItem: Column {
        spacing: 12
        SymbolIcon {
            width: 34
            height: 34
            symbol: "checkmark.shield"
            color: Theme.wine
        }
        Text {
            id: titleText
            objectName: "confirmationTitle"
            width: dialog.availableWidth
            text: qsTr("May I clear the selected items?")
            color: Theme.slate
            font.pixelSize: 17
            font.bold: true
            wrapMode: Text.Wrap
        }
        Text {
            id: messageText
            objectName: "confirmationMessage"
            width: dialog.availableWidth
            // Built afresh each time the dialog opens.
            text: dialog.opened || dialog.visible ? dialog.view.screen.confirmationMessage : ""
            color: Theme.deepNavy
            font.pixelSize: 13
            lineHeight: 1.15
            wrapMode: Text.Wrap
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            topPadding: 8
            ActionButton {
                id: decline
                objectName: "declineButton"
                kind: "bordered"
                text: qsTr("Not today")
                onClicked: {
                    dialog.confirmed = false
                    dialog.close()
                }
            }
            ActionButton {
                objectName: "confirmMoveButton"
                kind: "prominent"
                text: qsTr("Move to Trash")
                onClicked: {
                    dialog.confirmed = true
                    dialog.close()
                }
            }
        }
    }
}
