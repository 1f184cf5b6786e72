pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The scrolling column of the task form: focused time, type, title, class, due date and time,
// repeat, estimate, notes and checklist, 18 px apart. A hidden section takes no room.
Column {
    id: fields

    required property taskForm form
    required property string dueWords
    required property bool repeatShown

    signal startStudying()
    // A chip chosen in one of the chip rows: "kind", "class", "repeat" or "estimate".
    signal choiceMade(string field, string key)
    // A text field edited: "title", "due", "due-time", "repeat-until" or "notes".
    signal fieldEdited(string field, string text)
    signal duePresetChosen(int preset)
    signal subtaskToggled(int index)
    signal subtaskRemoved(int index)
    signal subtaskAdded(string text)

    // The due shortcuts never wrap: a lane narrower than them makes the content scroll sideways.
    readonly property real minimumWidth: dueChips.rowWidth + 14

    // The form's refusal where it names `field` (as fieldEdited names them), else nothing.
    function messageOf(field: string): string {
        return fields.form.messageField === field ? fields.form.message : ""
    }

    spacing: 18

    // Focused time so far, with "Start studying" for a task that can still be worked on.
    Item {
        width: fields.width
        visible: fields.form.focusedLine.length > 0
        height: studyButton.visible ? Math.max(44, focusedText.implicitHeight) : focusedText.implicitHeight

        Text {
            id: focusedText
            width: parent.width - (studyButton.visible ? studyButton.width + 12 : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: "Focused: " + fields.form.focusedLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PushButton {
            id: studyButton
            objectName: "formStudyButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: fields.form.canStartStudying
            text: "Start studying"
            icon: IconKind.Stopwatch
            fill: Theme.accentSoft
            ink: Theme.accentInk
            onActivated: fields.startStudying()
        }
    }
    TaskFormChips {
        width: fields.width
        choices: fields.form.kinds
        selected: fields.form.kind
        onChosen: (key) => fields.choiceMade("kind", key)
    }
    LabeledField {
        width: fields.width
        label: fields.form.kindLabel
        text: fields.form.titleText
        placeholderText: fields.form.placeholder
        message: fields.messageOf("title")
        onEdited: (text) => fields.fieldEdited("title", text)
    }
    TaskFormChips {
        objectName: "classChips"
        width: fields.width
        heading: "Class"
        choices: fields.form.classes
        selected: fields.form.classId
        onChosen: (key) => fields.choiceMade("class", key)
    }
    Column {
        width: fields.width
        spacing: 10

        TaskFormChips {
            id: dueChips
            width: fields.width
            heading: "Due"
            scrolls: false
            choices: fields.form.duePresets
            selected: String(fields.form.duePreset)
            onChosen: (key) => fields.duePresetChosen(Number(key))
        }
        Row {
            id: dueRow
            width: fields.width
            spacing: 12

            // Each column asks for its caption's width, at least an input's 72 px, and the two
            // share what is left evenly; short of room, each gives way down to its 72 px in
            // proportion to what it asked above them.
            readonly property real dateWants: Math.max(72, dateField.captionWidth)
            readonly property real timeWants: Math.max(72, timeField.captionWidth)
            readonly property real spare: dueRow.width - dueRow.spacing - dueRow.dateWants - dueRow.timeWants
            readonly property real giving: dueRow.dateWants + dueRow.timeWants - 144
            function share(wants: real): real {
                if (dueRow.spare >= 0) return wants + dueRow.spare / 2
                if (dueRow.giving <= 0) return 72
                return Math.max(72, wants + dueRow.spare * (wants - 72) / dueRow.giving)
            }
            // Whole pixels, so that neither input's edge falls between two.
            readonly property real dateWidth: Math.round(dueRow.share(dueRow.dateWants))
            readonly property real timeWidth: dueRow.spare >= 0
                                              ? dueRow.width - dueRow.spacing - dueRow.dateWidth
                                              : Math.round(dueRow.share(dueRow.timeWants))

            TaskFormText {
                id: dateField
                objectName: "dueDateColumn"
                width: dueRow.dateWidth
                caption: "Date"
                accessibleLabel: "Due date"
                message: fields.messageOf("due")
                value: fields.form.dueText
                placeholder: "2026-11-20, today or tomorrow"
                onEdited: (text) => fields.fieldEdited("due", text)
            }
            TaskFormText {
                id: timeField
                objectName: "dueTimeColumn"
                width: dueRow.timeWidth
                caption: "Time (optional)"
                accessibleLabel: "Due time"
                message: fields.messageOf("due-time")
                value: fields.form.timeText
                placeholder: "All day, or 23:30"
                onEdited: (text) => fields.fieldEdited("due-time", text)
            }
        }
    }
    Text {
        width: fields.width
        visible: fields.dueWords.length > 0
        text: fields.dueWords
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Column {
        width: fields.width
        visible: fields.repeatShown
        spacing: 10

        TaskFormChips {
            objectName: "repeatChips"
            width: fields.width
            heading: "Repeat"
            choices: fields.form.repeats
            selected: fields.form.repeat
            onChosen: (key) => fields.choiceMade("repeat", key)
        }
        // Hidden with the rule "None"; the draft keeps the end typed before.
        TaskFormText {
            width: fields.width
            visible: fields.form.repeat !== "none"
            caption: "Repeat until (optional)"
            accessibleLabel: "Repeat until"
            message: fields.messageOf("repeat-until")
            value: fields.form.repeatUntilText
            placeholder: "Runs on, or 2026-12-11"
            onEdited: (text) => fields.fieldEdited("repeat-until", text)
        }
    }
    TaskFormChips {
        objectName: "estimateChips"
        width: fields.width
        visible: fields.form.notReminder
        heading: "About how long?"
        choices: fields.form.estimates
        selected: fields.form.customEstimate
        onChosen: (key) => fields.choiceMade("estimate", key)
    }
    Column {
        width: fields.width
        spacing: 10

        Text {
            width: fields.width
            text: "Notes"
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeBlockHeading
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TextArea {
            objectName: "notesField"
            width: fields.width
            height: 90
            text: fields.form.notesText
            label: "Notes"
            onEdited: (text) => fields.fieldEdited("notes", text)
        }
    }
    Column {
        width: fields.width
        spacing: 10

        Text {
            width: fields.width
            text: "Checklist" + fields.form.checklistSummary
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeBlockHeading
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: fields.form.checklist

            delegate: TaskFormStepRow {
                width: fields.width
                onToggled: (index) => fields.subtaskToggled(index)
                onRemoved: (index) => fields.subtaskRemoved(index)
            }
        }
        TaskFormText {
            id: newStep
            width: fields.width
            caption: ""
            accessibleLabel: "New checklist item"
            value: ""
            placeholder: "Add a step, then press Enter"
            // As long as a step is kept.
            maximumLength: 200
            // The field empties and keeps the keyboard; the new row shows above it.
            onSubmitted: (text) => {
                stepAdded.after(() => fields.subtaskAdded(text), "Step added")
                newStep.clear()
            }
        }
        AddedAnnouncement {
            id: stepAdded
            count: fields.form.checklist?.count ?? 0
        }
    }
}
