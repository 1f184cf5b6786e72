import QtQuick
import QtTest
import QuillMark

// The quiet-hours fields and a grading-scale band, built alone: every key goes out as an edit,
// and the field says it is done only when Return is pressed, the keyboard leaves it or it goes,
// which is when the program stores what was typed.
Item {
    id: root

    width: 800
    height: 300

    Component {
        id: pickersComponent
        QuietHoursPickers { width: 600; fromText: "10:00 PM"; untilText: "7:00 AM" }
    }
    Component {
        id: bandComponent
        ScaleBandRow { width: 600; index: 0; letter: "A"; minimum: "93"; points: "4" }
    }
    PushButton {
        id: elsewhere
        objectName: "elsewhere"
        y: 200
        text: "Elsewhere"
    }

    SignalSpy { id: edits }
    SignalSpy { id: dones }

    TestCase {
        name: "TypedSettings"
        when: windowShown

        function typeText(text) {
            for (const c of text) keyClick(c === " " ? Qt.Key_Space : c)
        }

        function make(kind) {
            const item = createTemporaryObject(kind === "band" ? bandComponent : pickersComponent, root)
            verify(item)
            edits.target = null
            dones.target = null
            edits.signalName = kind === "band" ? "bandEdited" : "edited"
            dones.signalName = kind === "band" ? "bandDone" : "done"
            edits.target = item
            dones.target = item
            edits.clear()
            dones.clear()
            return item
        }

        function firstInput(item) {
            const input = findChild(item, "textInput")
            verify(input)
            return input
        }

        function test_doneOnlyWhenTheFieldIsLeft_data() {
            return [
                { tag: "quiet hours, Return", kind: "pickers", leave: "return" },
                { tag: "quiet hours, Tab", kind: "pickers", leave: "tab" },
                { tag: "quiet hours, another control", kind: "pickers", leave: "focus" },
                { tag: "quiet hours, fields go", kind: "pickers", leave: "destroy" },
                { tag: "band, Return", kind: "band", leave: "return" },
                { tag: "band, Tab", kind: "band", leave: "tab" },
                { tag: "band, another control", kind: "band", leave: "focus" },
                { tag: "band, row goes", kind: "band", leave: "destroy" }
            ]
        }

        function test_doneOnlyWhenTheFieldIsLeft(data) {
            const item = make(data.kind)
            const input = firstInput(item)
            input.forceActiveFocus()
            input.selectAll()
            typeText("11:30 pm")
            // Every key goes out, but those past a letter's 6 units, which add nothing.
            compare(edits.count, data.kind === "band" ? 6 : 8)
            compare(dones.count, 0)
            if (data.leave === "return") {
                keyClick(Qt.Key_Return)
            } else if (data.leave === "tab") {
                keyClick(Qt.Key_Tab)
            } else if (data.leave === "focus") {
                elsewhere.forceActiveFocus()
            } else {
                item.destroy()
                wait(0)
            }
            verify(dones.count >= 1)
        }

        // The field's own editing menu is not leaving it: opened and closed again, the field is
        // still being typed in; a press elsewhere that closes it leaves the field.
        function test_theFieldsOwnMenuIsNotLeavingIt_data() {
            return [
                { tag: "quiet hours, closed by Escape", kind: "pickers", close: "escape" },
                { tag: "quiet hours, a press elsewhere", kind: "pickers", close: "press" },
                { tag: "band, closed by Escape", kind: "band", close: "escape" },
                { tag: "band, a press elsewhere", kind: "band", close: "press" }
            ]
        }

        function test_theFieldsOwnMenuIsNotLeavingIt(data) {
            const item = make(data.kind)
            const input = firstInput(item)
            const field = input.parent.parent
            input.forceActiveFocus()
            input.selectAll()
            typeText("11:3")
            const typed = input.text
            input.selectAll()
            keyClick(Qt.Key_Menu)
            tryVerify(() => field.contextMenu !== null && field.contextMenu.opened)
            compare(dones.count, 0)
            compare(input.text, typed)
            compare(input.selectedText, typed)
            if (data.close === "escape") {
                keyClick(Qt.Key_Escape)
                tryVerify(() => input.activeFocus)
                compare(dones.count, 0)
                compare(input.text, typed)
                elsewhere.forceActiveFocus()
            } else {
                mouseClick(elsewhere)
                tryVerify(() => !field.contextMenu.visible)
            }
            compare(dones.count, 1)
        }

        function test_aQuietFieldLeftShowsTheStoredTimeAgain() {
            const pickers = make("pickers")
            const input = firstInput(pickers)
            input.forceActiveFocus()
            input.selectAll()
            typeText("11:3")
            compare(input.text, "11:3")
            elsewhere.forceActiveFocus()
            compare(dones.count, 1)
            compare(input.text, "10:00 PM")
        }
    }
}
