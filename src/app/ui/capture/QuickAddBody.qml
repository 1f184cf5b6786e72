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

    contentWidth: availableWidth
    contentHeight: column.implicitHeight
    clip: true
    Accessible.ignored: true

    ColumnLayout {
        id: column
        width: body.availableWidth - 14
        spacing: 16

        Repeater {
            model: body.panel.questions
            delegate: QuestionRow {
                Layout.fillWidth: true
            }
        }
        SuggestionStrip {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            visible: count > 0
            model: body.panel.suggestions
        }
        ReminderLine {
            Layout.fillWidth: true
            visible: text.length > 0
            text: body.panel.reminderLine
        }
        ChoiceStrip {
            objectName: "kindStrip"
            Layout.fillWidth: true
            model: body.panel.kindOptions
            selectedKey: body.panel.kind
            onChosen: (key) => CaptureActions.captureChooseKind(key)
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
                onChosen: (key) => CaptureActions.captureChooseClass(key)
            }
        }
        DueFields {
            Layout.fillWidth: true
            visible: !body.panel.isNote
            panel: body.panel
        }
    }
}
