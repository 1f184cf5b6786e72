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
    // The keyboard was on an answer that has gone and no question is left to hold it.
    signal keyboardLeft()

    // An answer or a suggestion taken leaves the panel, and the chip the keyboard stood on then
    // stands for another (the next question's first answer, the next suggestion): a second Space
    // would give an answer the student never saw. So after it the keyboard goes onto the text
    // of the question now in the answered one's place, else the last question, else the sheet's.
    function answer(place, action) {
        const focused = body.Window.activeFocusItem
        let held = ItemTree.within(focused, suggestionStrip)
        for (let i = 0; !held && i < questionRows.count; ++i) held = ItemTree.within(focused, questionRows.itemAt(i))
        action()
        if (!held) return
        if (questionRows.count === 0) {
            body.keyboardLeft()
            return
        }
        const row = questionRows.itemAt(Math.min(place, questionRows.count - 1)) as QuestionRow
        row.takeKeyboard()
    }

    // A question's keyboard ring goes round its words, which stand at the lane's left edge and,
    // for the first, its top: the body reaches that far past its lane on those two sides and
    // clips there, its rows drawn where they stand without it, so the ring needs no room of its
    // own and moves nothing as it comes and goes. The sheet gives the lane.
    required property real laneWidth
    required property real laneHeight
    readonly property real ringReach: 8
    readonly property real ringReachUp: 4
    // How tall the rows are, without the reach.
    readonly property real rowsHeight: column.implicitHeight

    width: laneWidth + ringReach
    height: laneHeight + ringReachUp
    transform: Translate { x: -body.ringReach; y: -body.ringReachUp }
    contentWidth: availableWidth
    contentHeight: column.implicitHeight + ringReachUp
    clip: true
    Accessible.ignored: true

    RevealFocus { flickable: body.contentItem as Flickable }

    ColumnLayout {
        id: column
        x: body.ringReach
        y: body.ringReachUp
        width: body.availableWidth - body.ringReach - 14
        spacing: 16

        Repeater {
            id: questionRows
            model: body.panel.questions
            delegate: QuestionRow {
                required property int index
                Layout.fillWidth: true
                onChooseOption: (field, option) => body.answer(index, () => body.chooseOption(field, option))
            }
        }
        SuggestionStrip {
            id: suggestionStrip
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            visible: count > 0
            model: body.panel.suggestions
            onKeep: (field) => body.answer(questionRows.count, () => body.keepField(field))
            onDrop: (field) => body.answer(questionRows.count, () => body.dropField(field))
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
