import QtQuick
import QuillMark

// The focus ring of a Tab stop that is no pressable (a list's row, a line the keyboard may rest
// on): shown where the keyboard moved the focus, not where a click, or what a click set off (a
// row restored by the pointer, the keyboard handed on to the next), put it.
FocusOutline {
    id: ring

    required property Item control
    property bool byPointer: false

    visible: ring.control.activeFocus && !ring.byPointer

    Connections {
        target: ring.control
        function onActiveFocusChanged() { ring.byPointer = ring.control.activeFocus && !LastInput.keyboard }
    }
    Connections {
        target: LastInput
        function onKeyboardChanged() { if (LastInput.keyboard) ring.byPointer = false }
    }
}
