import QtQuick
import QtQuick.Controls
import Dustwane

ApplicationWindow {
    id: window

    required property ContentView view

    visible: true
    width: 1320
    height: 860
    minimumWidth: 1130
    minimumHeight: 720
    color: Palette.nearWhite
}
