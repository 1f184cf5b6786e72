pragma ComponentBehavior: Bound

import QtQuick
import QtTest
import QuillMark

// The note's writing column built alone: the body follows the window without losing the
// caret, the shortcuts and Tab ask the window, and Tab outside a table moves on.
Item {
    id: root

    width: 900
    height: 600

    property var formatCalls: []
    property var tabCalls: []
    // What the stand-in window answers to Tab: a cell move inside a table, nothing elsewhere.
    property bool inTable: false

    Component {
        id: editorComponent
        NoteBodyEditor {
            id: bodyEditor
            width: 900
            height: 500
            incomingBody: "hello"
            noteId: "n1"
            canStudy: false
            canUndoTidy: false
            offerNewPage: false
            onFormatRequested: (key, text, anchor, cursor) => {
                root.formatCalls.push({ key: key, text: text, anchor: anchor, cursor: cursor })
                bodyEditor.applyEditResult({ changed: true, text: "**" + text + "**", anchor: 2,
                                             cursor: 2 + text.length })
            }
            onTableTabRequested: (text, cursor, backwards) => {
                root.tabCalls.push({ cursor: cursor, backwards: backwards })
                bodyEditor.answerTab(root.inTable
                                     ? { changed: true, text: text + "|", anchor: 1, cursor: 3 }
                                     : { changed: false, text: "", anchor: 0, cursor: 0 })
            }
        }
    }
    Component { id: afterComponent; PushButton { text: "After"; y: 560 } }

    SignalSpy { id: edits; signalName: "bodyEdited" }

    TestCase {
        name: "NoteBodyEditor"
        when: windowShown

        function make() {
            root.formatCalls = []
            root.tabCalls = []
            root.inTable = false
            const editor = createTemporaryObject(editorComponent, root)
            edits.clear()
            edits.target = editor
            editor.body.forceActiveFocus()
            editor.body.cursorPosition = editor.body.length
            return editor
        }

        function test_theEchoOfTypingLeavesTheCaret() {
            const editor = make()
            keyClick(Qt.Key_Exclam)
            compare(edits.count, 1)
            compare(edits.signalArguments[0][0], "hello!")
            editor.incomingBody = "hello!"
            compare(editor.body.text, "hello!")
            compare(editor.body.cursorPosition, 6)
            compare(editor.rememberedCursor, 6)
        }

        function test_noBreakSpacesAreNoChange() {
            const editor = make()
            editor.incomingBody = "a\u00a0b\u2028c"
            editor.body.cursorPosition = editor.body.length
            keyClick(Qt.Key_D)
            const typed = editor.body.text
            // The window keeps the stored characters; the input is not reset for them.
            editor.incomingBody = "a\u00a0b\u2028cd"
            compare(editor.body.text, typed)
            compare(editor.body.cursorPosition, 6)
        }

        function test_anotherBodyReplacesTheTextAndTheSelection() {
            const editor = make()
            editor.incomingBody = "tidied"
            compare(editor.body.text, "tidied")
            compare(editor.rememberedAnchor, 0)
            compare(editor.rememberedCursor, 0)
            compare(edits.count, 0)
        }

        // A body that arrives before the column has a width is shown once it has one, and is
        // not reported as typing.
        function test_aBodyWaitsForTheColumnsWidth() {
            const editor = createTemporaryObject(editorComponent, root, { width: 0 })
            edits.clear()
            edits.target = editor
            compare(editor.body.text, "")
            editor.incomingBody = "later"
            compare(editor.body.text, "")
            editor.width = 900
            tryCompare(editor.body, "text", "later")
            compare(edits.count, 0)
        }

        function test_shortcuts_data() {
            return [
                { tag: "bold", key: Qt.Key_B, modifiers: Qt.ControlModifier, format: "bold" },
                { tag: "italic", key: Qt.Key_I, modifiers: Qt.ControlModifier, format: "italic" },
                { tag: "underline, shifted", key: Qt.Key_U,
                  modifiers: Qt.ControlModifier | Qt.ShiftModifier, format: "underline" },
                { tag: "with Alt", key: Qt.Key_B, modifiers: Qt.ControlModifier | Qt.AltModifier,
                  format: "" }
            ]
        }

        function test_shortcuts(data) {
            const editor = make()
            editor.body.select(1, 4)
            keyClick(data.key, data.modifiers)
            if (data.format === "") {
                compare(root.formatCalls.length, 0)
                return
            }
            compare(root.formatCalls.length, 1)
            compare(root.formatCalls[0].key, data.format)
            compare(root.formatCalls[0].anchor, 1)
            compare(root.formatCalls[0].cursor, 4)
            compare(editor.body.text, "**hello**")
            compare(editor.body.selectionStart, 2)
            compare(editor.body.selectionEnd, 7)
            verify(editor.body.activeFocus)
        }

        function test_tab_data() {
            return [
                { tag: "in a table", inTable: true, stays: true },
                { tag: "elsewhere", inTable: false, stays: false }
            ]
        }

        function test_tab(data) {
            const editor = make()
            const after = createTemporaryObject(afterComponent, root)
            root.inTable = data.inTable
            keyClick(Qt.Key_Tab)
            compare(root.tabCalls.length, 1)
            compare(root.tabCalls[0].backwards, false)
            compare(editor.body.activeFocus, data.stays)
            compare(after.activeFocus, !data.stays)
            // Nothing is typed: the body holds a tab character in neither case.
            verify(editor.body.text.indexOf("\t") < 0)
        }
    

        // The footer is as tall as its tallest item and 10 px more: a chip's 30 px, else one
        // line of its text. The save state takes the width the tools leave, and all of it
        // between the 28 px margins when nothing stands beside it.
        function test_footer_data() {
            return [
                { tag: "nothing beside", study: false, budget: "" },
                { tag: "the budget alone", study: false, budget: "18,250 / 20,000" },
                { tag: "a chip", study: true, budget: "" },
                { tag: "a chip and the budget", study: true, budget: "18,250 / 20,000" }
            ]
        }

        function test_footer(data) {
            const editor = make()
            editor.canStudy = data.study
            editor.status.statusText = "Saved"
            editor.status.budgetLabel = data.budget
            const footer = findChild(editor, "noteFooter")
            const message = findChild(editor, "noteSaveState")
            const budget = findChild(editor, "noteBudget")
            const line = data.study ? 30 : Math.ceil(message.implicitHeight)
            tryCompare(footer, "height", line + 10)
            tryCompare(footer, "y", editor.height - footer.height)
            compare(message.height, line)
            compare(budget.visible, data.budget !== "")
            if (budget.visible)
                compare(budget.height, line)
            if (!data.study && data.budget === "")
                compare(message.width, editor.width - 56)
            else
                tryVerify(() => message.x + message.width <= editor.width - 28 - 10 - 30)
        }

        // A command is one step of the undo history, and the typing before it stays reachable:
        // undo walks back through both, redo forward again.
        function test_undoWalksThroughCommandsAndTyping_data() {
            return [
                { tag: "format shortcut", command: "bold", formatted: "**hello!**" },
                { tag: "tab in a table", command: "tab", formatted: "hello!|" }
            ]
        }

        function test_undoWalksThroughCommandsAndTyping(data) {
            const editor = make()
            keyClick(Qt.Key_Exclam)
            if (data.command === "bold") {
                keyClick(Qt.Key_B, Qt.ControlModifier)
            } else {
                root.inTable = true
                keyClick(Qt.Key_Tab)
            }
            compare(editor.body.text, data.formatted)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(editor.body.text, "hello!")
            // The caret stays where the command was, not at the start of the note.
            compare(editor.body.cursorPosition, 6)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(editor.body.text, "hello")
            compare(edits.signalArguments[edits.count - 1][0], "hello")
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(editor.body.text, data.formatted)
            compare(edits.signalArguments[edits.count - 1][0], data.formatted)
        }

        // A long note: lines of every length, a long paragraph, emoji, right-to-left text.
        function longBody() {
            const lines = ["# Heading", "A paragraph with **bold** and \ud83d\ude00 in it.",
                           "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd",
                           "word ".repeat(200), "", "- [ ] an item", "| a | b |"]
            let body = ""
            for (let i = 0; body.length < 20000; ++i)
                body += lines[i % lines.length] + " " + i + "\n"
            return body + "the end"
        }
        function makeLong() {
            const editor = make()
            editor.incomingBody = longBody()
            return editor
        }

        // Shown in parts or whole, the body is the whole note to every reader (the screen
        // reader reads the input's text), and showing it reports nothing as typing.
        function test_aLongNoteArrivesWhole() {
            const editor = makeLong()
            const body = longBody()
            verify(editor.body.length < body.length, "the first part is the top of the note")
            tryCompare(editor.body, "text", body)
            compare(editor.body.length, body.length)
            compare(edits.count, 0)
            verify(!editor.body.canUndo, "showing the parts is no step of the history")
            // An echo of the same body is no change.
            editor.incomingBody = body
            compare(editor.body.text, body)
        }

        // The window's echo of a long note, its rest still to come or in: the stored characters
        // (no-break spaces, separators) read as the input shows them, so the same note leaves the
        // caret where it is; a note that differs only at its far end is shown as it now is.
        function test_anEchoOfALongNote_data() {
            return [
                { tag: "same, rest to come", waits: false, end: "\u00a0x\u2028y\u2029z", kept: true },
                { tag: "same, rest in", waits: true, end: "\u00a0x\u2028y\u2029z", kept: true },
                { tag: "other end, rest to come", waits: false, end: " x\ny\nZ", kept: false },
                { tag: "other end, rest in", waits: true, end: " x\ny\nZ", kept: false }
            ]
        }

        function test_anEchoOfALongNote(data) {
            const editor = make()
            const stored = longBody() + "\u00a0x\u2028y\u2029z"
            editor.incomingBody = stored
            const shown = longBody() + " x\ny\nz"
            if (data.waits)
                tryCompare(editor.body, "text", shown)
            editor.body.cursorPosition = 5
            editor.incomingBody = longBody() + data.end
            if (data.kept) {
                compare(editor.body.cursorPosition, 5)
                compare(editor.rememberedCursor, 5)
            }
            tryCompare(editor.body, "text", data.kept ? shown : longBody() + " x\ny\nZ")
            compare(edits.count, 0)
        }

        // Typing, a command or the window's own edit, whether the rest of the note is still to
        // come or already in: each acts on the whole note, and undo and redo walk back through
        // it without taking any part of the note away.
        function test_aLongNoteEditsWhole_data() {
            return [
                { tag: "typed at once", waits: false, act: "type" },
                { tag: "typed after the parts", waits: true, act: "type" },
                { tag: "command at once", waits: false, act: "bold" },
                { tag: "command after the parts", waits: true, act: "bold" }
            ]
        }

        function test_aLongNoteEditsWhole(data) {
            const editor = makeLong()
            const body = longBody()
            if (data.waits)
                tryCompare(editor.body, "text", body)
            compare(editor.body.length < body.length, !data.waits)
            editor.body.cursorPosition = 5
            let edited = ""
            if (data.act === "type") {
                keyClick(Qt.Key_Exclam)
                edited = body.slice(0, 5) + "!" + body.slice(5)
                compare(editor.body.cursorPosition, 6)
            } else {
                // As the mouse selects: select() itself brings the rest in.
                editor.body.cursorPosition = 3
                editor.body.moveCursorSelection(8, TextEdit.SelectCharacters)
                compare(editor.body.length < body.length, !data.waits)
                editor.applyFormat("bold")
                compare(root.formatCalls.length, 1)
                compare(root.formatCalls[0].text, body)
                compare(root.formatCalls[0].anchor, 3)
                compare(root.formatCalls[0].cursor, 8)
                edited = "**" + body + "**"
            }
            compare(editor.body.text, edited)
            compare(edits.signalArguments[edits.count - 1][0], edited)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(editor.body.text, body)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(editor.body.text, body)
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(editor.body.text, edited)
            compare(editor.body.length, edited.length)
        }

        // A selection from the top of a long note to its end holds all of it, and the caret
        // goes to the last character.
        function test_aSelectionSpansTheLongNote() {
            const editor = makeLong()
            const body = longBody()
            tryCompare(editor.body, "text", body)
            editor.body.select(2, body.length)
            compare(editor.body.selectedText.length, body.length - 2)
            compare(editor.rememberedAnchor, 2)
            compare(editor.rememberedCursor, body.length)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            compare(editor.body.cursorPosition, body.length)
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            compare(editor.body.cursorPosition, 0)
        }

        // Another note arriving before the last part of the first is in shows the other
        // note alone.
        function test_anotherNoteReplacesPartsStillToCome() {
            const editor = makeLong()
            editor.noteId = "n2"
            editor.incomingBody = "short"
            compare(editor.body.text, "short")
            wait(250)
            compare(editor.body.text, "short")
            compare(edits.count, 0)
        }
    }
}
