pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One field the line left open: the question, and a chip for each answer under it.
Column {
    id: row

    required property string fieldLabel
    required property string prompt
    required property var options
    required property int field

    signal chooseOption(int field, int option)

    // Where the keyboard rests once an answer has taken the row it stood in away: the question
    // is no Tab stop and does nothing on a key, so a second Space or Return changes nothing, and
    // a screen reader reads it out. Tab goes on from it to its answers.
    function takeKeyboard() {
        prompt.forceActiveFocus(Qt.OtherFocusReason)
    }

    spacing: 8

    Text {
        id: prompt
        objectName: "questionText"
        width: row.width
        text: row.prompt
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.pixelSize: 14
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Keys.onPressed: (event) => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) return
            const back = event.key === Qt.Key_Backtab
                         || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
            if (!back && event.key !== Qt.Key_Tab) return
            const next = prompt.nextItemInFocusChain(!back)
            if (next === null) return
            next.forceActiveFocus(back ? Qt.BacktabFocusReason : Qt.TabFocusReason)
            event.accepted = true
        }

        // Round the words, outside their box, in the room the body keeps past its lane
        // (QuickAddBody), so that it moves nothing as it comes and goes.
        KeyFocusOutline {
            id: questionRing
            objectName: "questionRing"
            x: -8
            y: -4
            width: Math.min(prompt.width, prompt.contentWidth) + 16
            height: prompt.height + 8
            radius: 8
            control: prompt
        }
        // The question comes under the line as it is typed, away from the keyboard: told once
        // as it appears.
        Announcement {
            message: prompt.text
        }
    }
    OptionStrip {
        width: row.width
        height: 36
        visible: row.options.length > 0
        model: row.options
        fieldLabel: row.fieldLabel
        onPicked: (option) => row.chooseOption(row.field, option)
    }
}
