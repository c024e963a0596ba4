import QtQuick
import QtQuick.Controls

ApplicationWindow {
    visible: true
    width: 1130
    height: 720
    minimumWidth: 1130
    minimumHeight: 720
}
