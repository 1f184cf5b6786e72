import QtQuick
import QtTest
import QuillMark

// The timetable sheet's own controls built alone: its step buttons and the paste area's Tab.
Item {
    id: root

    width: 600
    height: 400

    Component { id: buttonComponent; TimetableActionButton { label: "Review classes"; primary: true } }
    Component { id: areaComponent; TextArea { width: 240; height: 100 } }
    Component { id: pushComponent; PushButton { text: "After" } }
    Component { id: cellComponent; TimetableCellField { width: 300; height: 70; label: "Room"; rowIndex: 0 } }

    SignalSpy { id: spy; signalName: "activated" }

    TestCase {
        name: "TimetableStepButton"
        when: windowShown

        function test_widthFollowsTheLabel() {
            const button = createTemporaryObject(buttonComponent, root)
            const label = findChild(button, "buttonLabel")
            compare(button.width, Math.ceil(label.implicitWidth) + 40)
            const narrow = button.width
            button.label = "Add selected meetings (12)"
            verify(button.width > narrow)
            compare(button.height, 44)
        }

        function test_activation_data() {
            return [
                { tag: "enabled", enabled: true, expected: 3 },
                { tag: "disabled", enabled: false, expected: 0 }
            ]
        }

        // A disabled add button takes no click, no key and no focus, and shows at half strength.
        function test_activation(data) {
            const button = createTemporaryObject(buttonComponent, root, { enabled: data.enabled })
            spy.clear()
            spy.target = button
            mouseClick(button)
            compare(button.activeFocus, data.enabled)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(spy.count, data.expected)
            compare(button.opacity, data.enabled ? 1 : 0.5)
        }

        function test_lettersAndEscapeTravelOn() {
            const button = createTemporaryObject(buttonComponent, root)
            spy.clear()
            spy.target = button
            button.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Escape)
            compare(spy.count, 0)
        }
    }

    TestCase {
        name: "TimetablePasteArea"
        when: windowShown

        function test_tab_data() {
            return [
                { tag: "types a tab", changes: false, text: "a\t" },
                { tag: "moves on", changes: true, text: "a" },
                // As every form's multi-line field does unless told otherwise.
                { tag: "moves on by default", text: "a" }
            ]
        }

        function test_tab(data) {
            const area = createTemporaryObject(areaComponent, root,
                                               data.changes === undefined ? {} : { tabChangesFocus: data.changes })
            const changes = data.changes ?? true
            const after = createTemporaryObject(pushComponent, root, { y: 120 })
            const input = findChild(area, "textInput")
            mouseClick(area)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Tab)
            compare(area.shownText, data.text)
            compare(after.activeFocus, changes)
            if (changes) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                verify(input.activeFocus)
            }
        }
    }

    TestCase {
        name: "TimetableCell"
        when: windowShown

        // The course, room and teacher cells hold what a row may keep, counted in characters as
        // the class form counts them: a letter typed or pasted past 200 is not put in, and a
        // longer pasted cell shows whole, for the student to shorten.
        function test_cellsHoldWhatARowKeeps_data() {
            return [
                { tag: "course", column: 0, limited: true },
                { tag: "room", column: 4, limited: true },
                { tag: "teacher", column: 5, limited: true },
                { tag: "days", column: 1, limited: false }
            ]
        }

        function test_cellsHoldWhatARowKeeps(data) {
            const full = "\uD83D\uDE00".repeat(200)
            const cell = createTemporaryObject(cellComponent, root, { column: data.column, value: full })
            let sent = []
            cell.cellEdited.connect((row, column, text) => { sent.push(text); cell.value = text })
            const input = findChild(cell, "textInput")
            input.forceActiveFocus()
            input.cursorPosition = input.length
            keyClick(Qt.Key_A)
            compare(sent, data.limited ? [] : [full + "a"])
            cell.value = full + "RR"
            compare(input.text, full + "RR")
            input.cursorPosition = input.length
            keyClick(Qt.Key_Backspace)
            compare(sent[sent.length - 1], full + "R")
        }
    }
}
