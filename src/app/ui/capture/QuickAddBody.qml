pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QuillMark

// The scrolling middle of quick add: open questions, suggestions, the reminder line, the kind
// and class strips and the due fields. Rows come and go with the panel; the scroll offset is
// the user's alone.
ScrollView {
    id: body

    required property capturePanel panel

    signal chooseOption(int field, int option)
    signal keepField(int field)
    signal dropField(int field)
    signal chooseKind(string key)
    signal chooseClass(string key)
    signal setDay(string text)
    signal setTime(string text)

    contentWidth: availableWidth
    contentHeight: column.implicitHeight
    clip: true
    Accessible.ignored: true

    RevealFocus { flickable: body.contentItem as Flickable }

    ColumnLayout {
        id: column
        width: body.availableWidth - 14
        spacing: 16

        Repeater {
            model: body.panel.questions
            delegate: QuestionRow {
                Layout.fillWidth: true
                onChooseOption: (field, option) => body.chooseOption(field, option)
            }
        }
        SuggestionStrip {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            visible: count > 0
            model: body.panel.suggestions
            onKeep: (field) => body.keepField(field)
            onDrop: (field) => body.dropField(field)
        }
        ReminderLine {
            Layout.fillWidth: true
            visible: text.length > 0
            text: body.panel.reminderLine
            problem: body.panel.reminderProblem
        }
        ChoiceStrip {
            objectName: "kindStrip"
            Layout.fillWidth: true
            model: body.panel.kindOptions
            selectedKey: body.panel.kind
            // The kind is shown in ink, apart from the accent of the class chosen below it.
            selectedFill: Theme.ink
            selectedInk: Theme.canvas
            onChosen: (key) => body.chooseKind(key)
        }
        Column {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: "Class"
                textFormat: Text.PlainText
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ChoiceStrip {
                objectName: "classStrip"
                width: parent.width
                model: body.panel.classOptions
                selectedKey: body.panel.classId
                onChosen: (key) => body.chooseClass(key)
            }
        }
        DueFields {
            Layout.fillWidth: true
            visible: !body.panel.isNote
            panel: body.panel
            onSetDay: (text) => body.setDay(text)
            onSetTime: (text) => body.setTime(text)
        }
    }
}
