import QtQuick
import QuillMark

// The shared pressable with a 16 px ring by default and no body of its own; content goes in it.
Pressable {
    property real outlineRadius: 16

    radius: outlineRadius
}
