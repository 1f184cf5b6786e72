import QtQuick
import QuillMark

// The From and Until fields of quiet hours, lined up under the row titles. Every edit is sent
// whole; a field being typed in keeps what was typed, and otherwise shows the stored time, so
// an end that moved to stay clear of the start is seen to move.
Item {
    id: pickers

    property string fromText
    property string untilText

    signal edited(string which, string text)

    readonly property real fieldWidth: Math.max(72, Math.min(150, (width - 78) / 2))

    implicitHeight: fromField.implicitHeight

    LabeledField {
        id: fromField
        objectName: "quietFrom"
        x: 54
        width: pickers.fieldWidth
        label: "From"
        placeholderText: "10:00 PM"
        text: fromField.field.inputFocused ? fromField.field.shownText : pickers.fromText
        onEdited: (text) => pickers.edited("from", text)
    }
    LabeledField {
        id: untilField
        objectName: "quietUntil"
        x: 54 + pickers.fieldWidth + 12
        width: pickers.fieldWidth
        label: "Until"
        placeholderText: "7:00 AM"
        text: untilField.field.inputFocused ? untilField.field.shownText : pickers.untilText
        onEdited: (text) => pickers.edited("until", text)
    }
}
