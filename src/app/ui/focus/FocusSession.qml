import QtQuick
import QuillMark

// The focus session has no entrance step of its own.
PlaceholderSheet {
    title: "Focus"
    entered: true
}
