pragma ComponentBehavior: Bound

import QtQuick

// The values the line suggests, one keep-or-drop chip each, scrolling sideways when many.
HorizontalStrip {
    delegate: SuggestionChip {}
}
