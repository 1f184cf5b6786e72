import QtQuick
import QuillMark

// The shared labelled field as the task form places it: it shows the form's `value`, reports
// every edit, and Return reports `submitted`.
LabeledField {
    id: field

    required property string value
    property string placeholder

    signal submitted(string text)

    // Empties the input (the add-a-step row keeps no draft of its own).
    function clear() { field.field.clear() }

    text: value
    placeholderText: placeholder
    onAccepted: (text) => field.submitted(text)
}
