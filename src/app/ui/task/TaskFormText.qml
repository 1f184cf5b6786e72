import QtQuick
import QuillMark

// A caption over a 40 px single-line input of the task form. The input starts with the form's
// `value` and follows it while the program writes a new one; every edit is reported whole.
Column {
    id: field

    required property string caption
    // What a screen reader calls the input (the caption may say more, like "(optional)").
    required property string accessibleLabel
    required property string value
    property string placeholder
    // The refusal that names this input (its description).
    property string message
    // The most characters the input takes (TextField.maximumLength); 0 for no limit.
    property int maximumLength: 0

    // The width its caption asks for, for a row that shares room out by what each column asks.
    readonly property real captionWidth: captionText.implicitWidth

    signal edited(string text)
    signal submitted(string text)

    // Empties the input (the add-a-step row keeps no draft of its own).
    function clear() { input.clear() }

    spacing: 6

    Text {
        id: captionText
        width: field.width
        visible: field.caption.length > 0
        text: field.caption
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.muted
        font.pointSize: Theme.points(13.5)
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    TextField {
        id: input
        width: Math.max(72, field.width)
        height: 40
        fontSize: 15
        text: field.value
        placeholderText: field.placeholder
        label: field.accessibleLabel
        message: field.message
        maximumLength: field.maximumLength
        onEdited: (text) => field.edited(text)
        onAccepted: (text) => field.submitted(text)
    }
}
