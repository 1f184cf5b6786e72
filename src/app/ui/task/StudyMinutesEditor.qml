import QtQuick
import QuillMark

// The planning-minutes row: digits only, handed over on every edit; Save (or Return) asks the
// application to store them, Cancel closes the editor.
Item {
    id: editor

    required property string draft

    signal edited(string text)
    signal save()
    signal cancel()

    implicitHeight: 40

    TextField {
        id: field
        width: Math.max(72, editor.width - save.width - cancel.width - 16)
        height: 40
        fontSize: 15
        label: "Planning minutes, 10 to 480"
        placeholderText: "Minutes (10–480)"
        text: editor.draft
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        onEdited: (typed) => editor.edited(typed)
        onAccepted: editor.save()
    }
    PlanPill {
        id: save
        anchors.right: cancel.left
        anchors.rightMargin: 8
        filled: true
        text: "Save"
        onActivated: editor.save()
    }
    PlanPill {
        id: cancel
        anchors.right: parent.right
        text: "Cancel"
        onActivated: editor.cancel()
    }
}
