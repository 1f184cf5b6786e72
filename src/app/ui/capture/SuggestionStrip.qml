pragma ComponentBehavior: Bound

import QtQuick

// The values the line suggests, one keep-or-drop chip each, scrolling sideways when many.
HorizontalStrip {
    id: strip

    signal keep(int field)
    signal drop(int field)

    delegate: SuggestionChip {
        onKeep: (field) => strip.keep(field)
        onDrop: (field) => strip.drop(field)
    }
}
