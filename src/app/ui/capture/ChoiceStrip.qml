pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The kind or class chips: the chip whose key equals `selectedKey` is drawn selected; choosing
// one reports its key and the panel decides what is selected next.
HorizontalStrip {
    id: strip

    property string selectedKey
    property color selectedFill: Theme.brandStrong
    property color selectedInk: Theme.white

    signal chosen(string key)

    delegate: ChoiceChip {
        id: chip
        required property string key
        required property string label
        text: chip.label
        widest: strip.width
        selected: chip.key === strip.selectedKey
        selectedFill: strip.selectedFill
        selectedInk: strip.selectedInk
        onActivated: strip.chosen(chip.key)
    }
}
