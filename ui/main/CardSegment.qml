import Dustwane
import QtQuick

// A horizontal slice of a card, for cards whose parts are laid out
// separately (the results list builds its rows lazily): white, outlined at
// the sides, rounded only where it opens or closes the card.
Item {
    id: segment

    property bool opensCard: false
    property bool closesCard: false
    readonly property real overhang: 40

    clip: true

    Rectangle {
        x: 0
        y: segment.opensCard ? 0 : -segment.overhang
        width: segment.width
        height: segment.height + (segment.opensCard ? 0 : segment.overhang)
                + (segment.closesCard ? 0 : segment.overhang)
        radius: 18
        color: "white"
        border.width: 1
        border.color: Theme.lightGrey
    }
}
