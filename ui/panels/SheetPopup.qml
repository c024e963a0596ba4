import QtQuick
import QtQuick.Controls

// A sheet over the window: modal, closed by Escape, centred. On a window
// lower or narrower than the sheet, the whole sheet is drawn smaller rather
// than cut, from its top edge so that it stays centred.
Popup {
    parent: Overlay.overlay
    scale: parent ? Math.min(1, (parent.width - 24) / width, (parent.height - 24) / height) : 1
    transformOrigin: Popup.Top
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height * scale) / 2) : 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
}
