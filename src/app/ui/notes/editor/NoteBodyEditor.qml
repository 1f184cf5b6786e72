pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Layouts
import QuillMark

// The writing column: the formatting toolbar, the body in the note format, and a footer with
// the save state, the note tools and the length budget. The body is never bound to the note:
// it is set from it when another note opens or the window's body differs from what is shown,
// so the echo of the user's own typing never moves the caret.
ColumnLayout {
    id: column

    // The note's body, held by the parts rather than in a script property of its own: each
    // long string the script engine holds counts towards its next collection, which a copy of
    // the body here brought into the note's first frame.
    property alias incomingBody: parts.source
    required property string noteId
    property noteStatus status
    required property bool canStudy
    required property bool canUndoTidy
    required property bool offerNewPage
    // The answer to the last Tab request ({ changed, text, anchor, cursor }), given through
    // answerTab while the request is raised.
    property var tabAnswer: null

    // Positions are those of the text input (UTF-16 units); the window turns them into bytes.
    property int rememberedAnchor: 0
    property int rememberedCursor: 0
    // Set while the text is replaced from outside, so the replacement is not reported as typing.
    property bool syncing: false
    // A replacement that waits: for the input method to finish its composition, or for the body
    // to have its width (a long note laid out before would first wrap at every word).
    property bool syncPending: false
    property bool syncForced: false
    // A long body is shown in parts: first what fills the view, then a part a frame, so the
    // note's first frame does not wait for the layout of text below the fold. Until the last
    // part is in, the input reports nothing; a key, a command or any other edit brings the
    // rest in at once first.
    readonly property bool partial: parts.partial
    readonly property alias body: edit

    // A formatting command: answered with applyEditResult.
    signal formatRequested(string key, string text, int anchor, int cursor)
    // Tab or Shift+Tab: answered with answerTab, before the raise returns.
    signal tableTabRequested(string text, int cursor, bool backwards)
    signal bodyEdited(string text)
    signal caretMoved(string text, int cursor)
    signal saveRequested()
    signal studyRequested()
    signal undoTidyRequested()
    signal newPageRequested()

    spacing: 8

    function syncBody(force: bool) {
        if (edit.inputMethodComposing || edit.width <= 0) {
            column.syncPending = true
            column.syncForced = column.syncForced || force
            return
        }
        if (!force && parts.holdsSource(edit.textDocument))
            return
        column.syncing = true
        edit.text = parts.startSourceInView(view.width, view.height, edit.font.pixelSize)
        column.syncing = false
        column.rememberedAnchor = 0
        column.rememberedCursor = 0
    }
    function syncWaiting() {
        if (!column.syncPending || edit.inputMethodComposing || edit.width <= 0)
            return
        column.syncPending = false
        const forced = column.syncForced
        column.syncForced = false
        column.syncBody(forced)
    }
    function rememberSelection() {
        column.rememberedCursor = edit.cursorPosition
        column.rememberedAnchor = edit.cursorPosition === edit.selectionStart ? edit.selectionEnd
                                                                              : edit.selectionStart
        if (!column.partial)
            column.caretMoved(edit.text, column.rememberedCursor)
    }
    function showNextPart() {
        if (column.partial && !edit.inputMethodComposing)
            column.showParts(false)
    }
    function showAllParts() {
        if (column.partial)
            column.showParts(true)
    }
    function showParts(all: bool) {
        column.syncing = true
        if (all)
            parts.showAll(edit.textDocument)
        else
            parts.showNext(edit.textDocument, 4000)
        column.syncing = false
        if (!column.partial)
            column.rememberSelection()
    }
    function applyEditResult(result) {
        column.showAllParts()
        if (result && result.changed) {
            // One step of the body's undo history, so undo walks back through commands and
            // typing alike, and one move of its caret, to where the command leaves it.
            carets.during(edit, () => {
                column.syncing = true
                undoable.replaceText(edit.textDocument, result.text)
                column.syncing = false
                edit.select(result.anchor, result.cursor)
            })
            column.rememberedAnchor = result.anchor
            column.rememberedCursor = result.cursor
            column.bodyEdited(edit.text)
            column.caretMoved(edit.text, result.cursor)
        }
        edit.forceActiveFocus()
    }
    function answerTab(result) {
        column.tabAnswer = result
    }
    function applyFormat(key) {
        column.showAllParts()
        column.formatRequested(key, edit.text, column.rememberedAnchor, column.rememberedCursor)
        // Unanswered, the body still takes the keyboard back.
        edit.forceActiveFocus()
    }
    // Keeps the caret's top inside the visible area, 20 px above its bottom edge.
    function revealCaret() {
        const y = edit.cursorRectangle.y
        const visible = view.height
        if (y < view.contentY) {
            view.contentY = Math.max(0, y)
        } else if (y - view.contentY > visible - 20) {
            view.contentY = Math.max(0, Math.min(view.contentHeight - visible, y + 20 - visible))
        }
    }

    UndoableEdit { id: undoable }
    CaretHold { id: carets }
    TextParts {
        id: parts
        onSourceChanged: column.syncBody(false)
    }
    // Without frames (a hidden window) the parts still come in.
    Timer {
        interval: 100
        repeat: true
        running: column.partial
        onTriggered: column.showNextPart()
    }

    onNoteIdChanged: column.syncBody(true)
    Component.onCompleted: column.syncBody(true)

    FormattingToolbar {
        id: toolbar
        Layout.fillWidth: true
        Layout.preferredHeight: toolbar.implicitHeight
        Layout.minimumHeight: toolbar.implicitHeight
        Layout.maximumHeight: toolbar.implicitHeight
        onChosen: (key) => column.applyFormat(key)
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 260
        color: Theme.canvas

        // A part a frame, each once the events around the frame before it are handled.
        FrameWatch {
            watching: column.partial
            onFrameOut: column.showNextPart()
        }
        PageKeys { id: pageKeys; edit: edit; view: view }
        Flickable {
            id: view
            x: 28
            y: 20
            width: parent.width - 56
            height: parent.height - 40
            contentWidth: width
            contentHeight: Math.max(height, edit.implicitHeight)
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            QQC.ScrollBar.vertical: QQC.ScrollBar {}

            TextEdit {
                id: edit
                objectName: "noteBody"
                width: view.width
                height: view.contentHeight
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                color: Theme.ink
                selectedTextColor: Theme.ink
                selectionColor: Theme.accentSoft
                selectByMouse: true
                persistentSelection: true
                activeFocusOnTab: true
                font.pixelSize: Theme.typeBody
                cursorDelegate: Rectangle {
                    width: 1
                    color: Theme.ink
                    visible: edit.activeFocus && edit.cursorVisible
                }
                Accessible.role: Accessible.EditableText
                Accessible.name: "Note body, Markdown"
                Accessible.editable: true

                onTextChanged: {
                    if (column.syncing)
                        return
                    // An edit that came by no key (an input method, a drop).
                    column.showAllParts()
                    column.bodyEdited(edit.text)
                    column.rememberSelection()
                }
                // A screen reader's edit (window/accessibility/text_editing): one step of the body's history,
                // heard by the note as typing is.
                function assistiveReplace(from, to, text) {
                    column.showAllParts()
                    const before = edit.text
                    const end = to < 0 ? before.length : to
                    undoable.replaceText(edit.textDocument, before.slice(0, from) + text + before.slice(end))
                    edit.cursorPosition = Math.min(from + text.length, edit.length)
                    return true
                }
                onCursorPositionChanged: {
                    if (!column.syncing)
                        column.rememberSelection()
                }
                onSelectionStartChanged: if (!column.syncing) column.rememberSelection()
                onSelectionEndChanged: if (!column.syncing) column.rememberSelection()
                onCursorRectangleChanged: column.revealCaret()
                onInputMethodComposingChanged: column.syncWaiting()
                onWidthChanged: column.syncWaiting()

                Keys.onPressed: (event) => {
                    // A page key only moves the caret and the view: the parts come in as before.
                    if (pageKeys.handle(event))
                        return
                    column.showAllParts()
                    if (event.key === Qt.Key_Menu) {
                        event.accepted = true
                        const caret = edit.cursorRectangle
                        bodyMenu.open(edit, caret.x, caret.y + caret.height)
                        return
                    }
                    const command = (event.modifiers & Qt.ControlModifier)
                                    && !(event.modifiers & Qt.AltModifier)
                    if (command) {
                        if (event.key === Qt.Key_S) {
                            event.accepted = true
                            column.saveRequested()
                            return
                        }
                        const keys = { [Qt.Key_B]: "bold", [Qt.Key_I]: "italic", [Qt.Key_U]: "underline" }
                        if (keys[event.key] !== undefined) {
                            event.accepted = true
                            column.applyFormat(keys[event.key])
                            return
                        }
                    }
                    if (event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab)
                        return
                    if (edit.inputMethodComposing)
                        return
                    const backwards = event.key === Qt.Key_Backtab
                                      || (event.modifiers & Qt.ShiftModifier) !== 0
                    column.tabAnswer = null
                    column.tableTabRequested(edit.text, edit.cursorPosition, backwards)
                    const result = column.tabAnswer
                    event.accepted = true
                    if (result && result.changed) {
                        column.applyEditResult(result)
                        return
                    }
                    // Outside a table Tab leaves the body, so the keyboard can reach the rest.
                    const next = edit.nextItemInFocusChain(!backwards)
                    if (next)
                        next.forceActiveFocus(backwards ? Qt.BacktabFocusReason : Qt.TabFocusReason)
                }
            }
        }
        MouseArea {
            x: view.x
            y: view.y
            width: view.width
            height: view.height
            acceptedButtons: Qt.RightButton
            cursorShape: Qt.IBeamCursor
            onPressed: (mouse) => {
                edit.forceActiveFocus(Qt.MouseFocusReason)
                const at = mapToItem(edit, mouse.x, mouse.y)
                bodyMenu.open(edit, at.x, at.y)
            }
        }
    }
    // The editing menu acts on the whole body, as a key does: what waits comes in first.
    TextMenuSlot {
        id: bodyMenu
        input: edit
        editor: QtObject {
            function undo() { column.showAllParts(); edit.undo() }
            function redo() { column.showAllParts(); edit.redo() }
            function cut() { column.showAllParts(); edit.cut() }
            function copy() { column.showAllParts(); edit.copy() }
            function selectAll() { column.showAllParts(); edit.selectAll() }
        }
        ownPaste: true
        onPasteRequested: { column.showAllParts(); edit.paste() }
    }
    // The footer: the save state, then the note tools and the length budget at the right. It is
    // as tall as its tallest item and 10 px below it: a chip's 30 px, else one line of its text.
    Item {
        id: footer
        objectName: "noteFooter"

        readonly property bool toolShown: study.visible || undoTidy.visible || newPage.visible
        readonly property real itemHeight: toolShown ? 30
                                           : Math.ceil(Math.max(message.implicitHeight,
                                                                budget.visible ? budget.implicitHeight : 0))

        Layout.fillWidth: true
        Layout.preferredHeight: itemHeight + 10
        Layout.minimumHeight: itemHeight + 10
        Layout.maximumHeight: itemHeight + 10

        Text {
            id: message
            objectName: "noteSaveState"
            x: 28
            // Beside nothing, the whole width between the margins.
            width: Math.max(0, (tools.width > 0 ? tools.x - 10 : footer.width - 28) - x)
            height: footer.itemHeight
            text: column.status.statusText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: Theme.faint
            font.pixelSize: Theme.typeFine
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            // A refusal a save met is the notification's words, not read twice.
            Accessible.ignored: column.status.spokenText !== ""

            // Told once the save meets it, as a form's refusal is on Save: not at the first key
            // of a date being typed.
            Announcement {
                message: column.status.spokenText
            }
        }
        Row {
            id: tools
            x: parent.width - 28 - width
            height: footer.itemHeight
            spacing: 10

            NoteToolButton {
                id: study
                objectName: "studyNoteButton"
                visible: column.canStudy
                text: "Study"
                description: "Study this note: a review outline and search"
                onActivated: column.studyRequested()
            }
            NoteToolButton {
                id: undoTidy
                objectName: "undoTidyButton"
                visible: column.canUndoTidy
                text: "Undo tidy"
                onActivated: column.undoTidyRequested()
            }
            NoteToolButton {
                id: newPage
                objectName: "newPageButton"
                visible: column.offerNewPage
                text: "New page"
                onActivated: column.newPageRequested()
            }
            Text {
                id: budget
                objectName: "noteBudget"
                visible: column.status.budgetLabel !== ""
                height: footer.itemHeight
                text: column.status.budgetLabel
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: column.status.tone === "danger" ? Theme.dangerInk : Theme.warn
                font.pixelSize: 12
                font.weight: 650
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
}
