import QtQuick
import QuillMark

// When a Tab stop that is no pressable shows its focus ring: where the keyboard moved the focus,
// not where a click, or what a click set off (a row restored by the pointer, the keyboard handed
// on to the next), put it. The next key press shows it again.
QtObject {
    id: rule

    required property Item control
    // The pointer gave the control the keyboard; a control the student clicks while it already
    // holds the keyboard sets it itself.
    property bool byPointer: false
    readonly property bool shown: rule.control.activeFocus && !rule.byPointer

    readonly property Connections focusWatch: Connections {
        target: rule.control
        function onActiveFocusChanged() { rule.byPointer = rule.control.activeFocus && !LastInput.keyboard }
    }
    readonly property Connections inputWatch: Connections {
        target: LastInput
        function onKeyboardChanged() { if (LastInput.keyboard) rule.byPointer = false }
    }
}
