import Dustwane
import QtQuick

// Read-only text that can be selected and copied.
TextEdit {
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font.pixelSize: 13
    color: Theme.secondary
    selectionColor: Theme.lightGrey
    selectedTextColor: Theme.deepNavy
}
