import QtQuick
import QuillMark

// The From and Until fields of quiet hours, lined up under the row titles. Every edit is sent
// whole, and `done` once a field is left (Return, the keyboard moving on, the fields going; its
// own editing menu is not leaving it), which is when a time still typed is stored. A field being
// edited keeps what was typed, and otherwise shows the stored time, so an end that moved to stay
// clear of the start is seen to move.
Item {
    id: pickers

    property string fromText
    property string untilText

    signal edited(string which, string text)
    signal done()

    readonly property real fieldWidth: Math.max(72, Math.min(150, (width - 78) / 2))

    implicitHeight: fromField.implicitHeight

    LabeledField {
        id: fromField
        objectName: "quietFrom"
        x: 54
        width: pickers.fieldWidth
        label: "From"
        placeholderText: "10:00 PM"
        hintIsExample: true
        text: fromField.field.editing ? fromField.field.shownText : pickers.fromText
        onEdited: (text) => pickers.edited("from", text)
        onAccepted: pickers.done()
    }
    LabeledField {
        id: untilField
        objectName: "quietUntil"
        x: 54 + pickers.fieldWidth + 12
        width: pickers.fieldWidth
        label: "Until"
        placeholderText: "7:00 AM"
        hintIsExample: true
        text: untilField.field.editing ? untilField.field.shownText : pickers.untilText
        onEdited: (text) => pickers.edited("until", text)
        onAccepted: pickers.done()
    }
    Connections {
        target: fromField.field
        function onEditingChanged() { if (!fromField.field.editing) pickers.done() }
    }
    Connections {
        target: untilField.field
        function onEditingChanged() { if (!untilField.field.editing) pickers.done() }
    }
    Component.onDestruction: pickers.done()
}
