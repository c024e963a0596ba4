import Dustwane
import QtQuick

// One of the mascot's pictures from the application's own images, fitted to
// the size the caller gives; a neutral person symbol when it is missing.
Item {
    id: portrait

    property string fileName

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Mr. Quimbles")

    Image {
        id: picture
        anchors.fill: parent
        source: portrait.fileName.length > 0
                ? "qrc:/dustwane/assets/pictures/" + portrait.fileName + ".svg" : ""
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.max(1, portrait.width * 2)
        sourceSize.height: Math.max(1, portrait.height * 2)
        smooth: true
        mipmap: true
        visible: status === Image.Ready
    }

    SymbolIcon {
        objectName: "portraitFallback"
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        symbol: "person.crop.circle.badge.checkmark"
        color: Theme.lightGrey
    }
}
