pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The quick-add line: it takes the keyboard as soon as the sheet opens and hands every change
// to the capture engine, which answers with the panel below it: what the line was read as, the
// questions it left open, the suggestions to keep or drop, and the add button.
PlaceholderSheet {
    id: sheet

    readonly property capturePanel panel: CaptureActions.capturePanel

    title: "Quick add"

    function focusInput() {
        input.forceActiveFocus()
    }

    Rectangle {
        width: parent.width
        height: 44
        radius: 12
        color: Theme.accentFaint
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Theme.accentInk : Theme.accentShade

        TextInput {
            id: input
            objectName: "quickAddInput"
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.ink
            selectionColor: Theme.accentTint
            selectedTextColor: Theme.ink
            font.pixelSize: 16
            clip: true
            Accessible.role: Accessible.EditableText
            Accessible.name: "Quick add"
            onTextEdited: CaptureActions.captureTextEdited(text)
            Keys.onReturnPressed: CaptureActions.captureReturnPressed()
            Keys.onEnterPressed: CaptureActions.captureReturnPressed()
        }
    }

    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.panel.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: 15
        font.weight: 600
    }

    Flow {
        width: parent.width
        spacing: 6
        Repeater {
            model: sheet.panel.kindOptions
            delegate: ChoiceChip {
                id: kindChip
                required property string label
                required property string key
                text: label
                selected: kindChip.key === sheet.panel.kind
                onActivated: CaptureActions.captureChooseKind(kindChip.key)
            }
        }
    }

    Row {
        width: parent.width
        spacing: 12
        LabeledField {
            width: (parent.width - 12) / 2
            label: "Due date"
            text: sheet.panel.dateText
            onEdited: (text) => CaptureActions.captureSetDay(text)
        }
        LabeledField {
            width: (parent.width - 12) / 2
            label: "Due time"
            text: sheet.panel.timeText
            onEdited: (text) => CaptureActions.captureSetTime(text)
        }
    }

    Repeater {
        model: sheet.panel.questions
        delegate: Column {
            id: question
            required property string prompt
            required property var options
            required property int field
            width: parent.width
            spacing: 6
            Text {
                width: parent.width
                text: question.prompt
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: 13
            }
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: question.options
                    delegate: ChoiceChip {
                        required property string modelData
                        required property int index
                        text: modelData
                        onActivated: CaptureActions.captureChooseOption(question.field, index)
                    }
                }
            }
        }
    }

    Repeater {
        model: sheet.panel.suggestions
        delegate: Row {
            id: suggestion
            required property string valueLabel
            required property string fieldLabel
            required property int field
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: suggestion.fieldLabel + ": " + suggestion.valueLabel + "?"
                textFormat: Text.PlainText
                color: Theme.ink
                font.pixelSize: 13
            }
            ChoiceChip {
                text: "Keep"
                checkable: false
                onActivated: CaptureActions.captureAcceptField(suggestion.field)
            }
            ChoiceChip {
                text: "Drop"
                checkable: false
                onActivated: CaptureActions.captureFieldAction(suggestion.field)
            }
        }
    }

    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.panel.reminderLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: 13
    }
    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.panel.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: 13
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    PushButton {
        height: 40
        enabled: sheet.panel.canAdd
        fill: Theme.accent
        ink: Theme.onAccent
        text: sheet.panel.addLabel.length > 0 ? sheet.panel.addLabel : "Add assignment"
        onActivated: CaptureActions.captureCommit()
    }
}
