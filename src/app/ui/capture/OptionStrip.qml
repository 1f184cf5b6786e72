pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The answers to one open question: plain chips, never drawn selected; a chip reports its
// position in the list.
HorizontalStrip {
    id: strip

    // The field's name, read before each answer by a screen reader.
    property string fieldLabel

    signal picked(int option)

    delegate: ChoiceChip {
        id: option
        required property string modelData
        required property int index
        text: option.modelData
        checkable: false
        Accessible.name: strip.fieldLabel + ": " + option.modelData
        onActivated: strip.picked(option.index)
    }
}
