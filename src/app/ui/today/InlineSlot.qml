import QtQuick

// A card of the single column that moves to the side column on a wide window: it exists only
// while `active`, and takes room only while the card shows itself.
Loader {
    id: slot

    readonly property Item card: item as Item

    // The card decides its own visibility; the slot is as tall as the card while it shows.
    height: card !== null && card.visible ? card.implicitHeight : 0
}
