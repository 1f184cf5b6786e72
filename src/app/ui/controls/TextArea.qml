import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The multi-line text input: word-wrapped, scrolling so that the caret stays in view (its top
// 20 px above the bottom edge while typing at the end). The owner keeps the text as with
// TextField; Return inserts a line break.
Item {
    id: area

    property string text
    property string placeholderText
    // Accessible label of the input.
    property string label
    property real fontSize: 15
    // The window's font unless set.
    property string fontFamily
    // Tab and Shift+Tab move to the next or previous control instead of typing a tab, as in
    // every form of the window; an owner that wants tab characters sets it false.
    property bool tabChangesFocus: true
    // The most characters (Unicode code points, so a pair of surrogates counts once) it takes;
    // 0 for no limit. Typed or pasted text past it is cut there, never inside a character.
    property int maximumLength: 0

    // The user changed the text; carries the whole text.
    signal edited(string text)

    readonly property bool hasSelection: edit.selectionStart !== edit.selectionEnd
    readonly property string shownText: edit.text
    readonly property bool inputFocused: edit.activeFocus
    // Vertical scroll of the text (0 at the top, negative further down).
    readonly property real viewOffset: -view.contentY

    // The editing menu (Undo, Redo, Cut, Copy, Paste, Select All), made when it first opens.
    readonly property alias contextMenu: menuSlot.menu

    property bool syncing: false
    // While an undo or redo changes the text.
    property bool stepping: false
    // Where the selection of everything made while parts still waited ends (-1 for none): while
    // the selection still runs from the start to there, a copy takes in what waits too, and each
    // part shown joins the selection.
    property int wholeEnd: -1
    function selectedWhole() {
        return area.wholeEnd >= 0 && edit.selectionStart === 0 && edit.selectionEnd >= area.wholeEnd
    }
    // While a part is appended.
    property bool appending: false
    // A long text (a pasted handout) is shown in parts: the lines that fill the view and some more
    // first, then the next part as the view scrolls near the end of what is shown, and all of it
    // once a key edits it. Every change of a text input's document costs a frame in proportion to
    // all the text it holds, so a megabyte held whole would make every frame wait. The owner is
    // told the whole text at once.
    readonly property bool partial: parts.partial
    readonly property int partsAbove: 20000
    // Where the caret goes once a long paste is all shown.
    property int caretAfterParts: -1

    function focusInput() { edit.forceActiveFocus() }

    // The text's first `maximumLength` characters: a surrogate pair is one, and is kept whole.
    function capped(text) {
        let count = 0
        for (let i = 0; i < text.length; ++i) {
            if (count === area.maximumLength) return text.slice(0, i)
            const unit = text.charCodeAt(i)
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.length) {
                const next = text.charCodeAt(i + 1)
                if (next >= 0xDC00 && next <= 0xDFFF) ++i
            }
            ++count
        }
        return text
    }
    function selectAll() {
        // The view follows the caret to the end meanwhile: the next part comes in once the
        // selection is known to be whole.
        area.syncing = true
        edit.selectAll()
        area.syncing = false
        area.wholeEnd = area.partial ? edit.length : -1
        area.showWhatTheViewNears()
    }
    function copy() {
        if (area.partial && edit.selectionStart !== edit.selectionEnd)
            parts.copy(edit.textDocument, edit.selectionStart, edit.selectionEnd, area.selectedWhole())
        else
            edit.copy()
    }
    function cut() {
        if (area.partial && area.selectedWhole()) {
            area.copy()
            area.removeWhole()
            return
        }
        area.showAllParts()
        edit.cut()
    }
    // Removes all of a text selected whole while parts waited. The input's own selection does
    // not reach the parts shown for the edit, and it is not moved over them in time.
    function removeWhole() {
        area.showAllParts()
        edit.remove(0, edit.length)
    }
    function paste() {
        if (!area.pasteInParts())
            edit.paste()
    }
    function undo() { area.stepHistory(true) }
    function redo() { area.stepHistory(false) }
    // The input's own undo or redo, a long paste's waiting parts kept aside or brought back.
    function stepHistory(back) {
        area.stepping = true
        area.caretAfterParts = -1
        let pasteStart = -1
        if (back) {
            parts.beforeUndo(edit.textDocument)
            edit.undo()
        } else {
            pasteStart = parts.beforeRedo(edit.textDocument)
            edit.redo()
        }
        area.stepping = false
        if (pasteStart >= 0) {
            // As after the paste itself: the caret at its start, the next part as the view nears.
            edit.cursorPosition = pasteStart
            area.showWhatTheViewNears()
        }
    }
    function setSelectionOffsets(start, end) { edit.select(start, end) }
    function openMenu() { menuSlot.open(area, 14, 12) }

    // Scrolls the least distance that puts the caret's top in view, 20 px above the bottom.
    function keepCaretInView() {
        if (area.appending)
            return
        const caret = edit.cursorRectangle.y
        const visibleHeight = view.height
        let offset = -view.contentY
        if (offset + caret < 0)
            offset = -caret
        else if (offset + caret > visibleHeight - 20)
            offset = Math.min(0, Math.max(visibleHeight - edit.implicitHeight, visibleHeight - caret - 20))
        view.contentY = -offset
    }

    implicitWidth: 300
    implicitHeight: 120
    Accessible.ignored: true

    function inParts(length) { return area.maximumLength === 0 && length > area.partsAbove }
    function showNextPart() {
        // Never while the document is being changed (the view follows the caret meanwhile).
        if (!area.partial || edit.inputMethodComposing || area.syncing || area.stepping)
            return
        // A caret at the end of what is shown stays put: the part comes after it, and a caret
        // carried along would pull the view, and with it every part, to the end. A selection of
        // everything takes the part in, the view staying where it is.
        const start = edit.selectionStart
        const end = edit.selectionEnd
        const caret = edit.cursorPosition
        area.syncing = true
        area.appending = true
        parts.showNext(edit.textDocument, 8000)
        if (area.selectedWhole()) {
            edit.select(0, edit.length)
            area.wholeEnd = edit.length
        } else if (edit.cursorPosition !== caret || edit.selectionEnd !== end) {
            edit.cursorPosition = caret === start ? end : start
            edit.moveCursorSelection(caret, TextEdit.SelectCharacters)
        }
        area.appending = false
        area.syncing = false
        area.partsShown()
    }
    function showAllParts() {
        if (!area.partial)
            return
        area.syncing = true
        parts.showAll(edit.textDocument)
        area.wholeEnd = -1
        area.syncing = false
        area.partsShown()
    }
    function partsShown() {
        if (area.partial || area.caretAfterParts < 0)
            return
        edit.cursorPosition = Math.min(area.caretAfterParts, edit.length)
        area.caretAfterParts = -1
    }
    // A long clipboard replaces the selection in parts; false leaves the paste to the input.
    function pasteInParts() {
        const pasted = parts.clipboardLength()
        if (edit.readOnly || !area.inParts(pasted))
            return false
        const from = Math.min(edit.selectionStart, edit.selectionEnd)
        const caret = from + pasted
        area.syncing = true
        const whole = parts.pasteInView(edit.textDocument, from, Math.max(edit.selectionStart, edit.selectionEnd),
                                        view.width, view.height, edit.font.pixelSize)
        // The caret waits where the paste starts, so the view does not run through the parts.
        edit.cursorPosition = from
        area.syncing = false
        area.showWhatTheViewNears()
        area.caretAfterParts = caret
        area.partsShown()
        area.edited(whole)
        return true
    }

    onTextChanged: {
        if (parts.holds(edit.textDocument, area.text))
            return
        area.syncing = true
        area.caretAfterParts = -1
        if (area.inParts(area.text.length)) {
            edit.text = parts.startInView(area.text, view.width, view.height, edit.font.pixelSize)
        } else {
            parts.drop()
            edit.text = area.text
        }
        area.syncing = false
    }

    TextParts { id: parts }
    PageKeys { id: pageKeys; edit: edit; view: view }
    UndoableEdit { id: undoable }
    // The next part while the view is within two of its heights of the end of what is shown.
    function showWhatTheViewNears() {
        if (area.partial && view.contentY + 3 * view.height >= view.contentHeight)
            area.showNextPart()
    }
    Connections {
        target: area.partial ? view : null
        function onContentYChanged() { area.showWhatTheViewNears() }
        function onContentHeightChanged() { area.showWhatTheViewNears() }
    }

    Rectangle {
        objectName: "areaBox"
        anchors.fill: parent
        radius: 14
        color: pointer.containsMouse && !edit.activeFocus ? Theme.accentTint : Theme.accentFaint
        border.width: edit.activeFocus ? 2 : 1
        border.color: edit.activeFocus ? Theme.accentInk : Theme.accentShade
        Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 120 } }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.IBeamCursor
        onPressed: edit.forceActiveFocus(Qt.MouseFocusReason)
    }

    Text {
        objectName: "placeholder"
        x: 14
        y: 12
        width: area.width - 28
        text: area.placeholderText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        visible: edit.length === 0 && edit.preeditText.length === 0
        color: Theme.muted
        font.pixelSize: area.fontSize
        Accessible.ignored: true

        Binding on font.family {
            when: area.fontFamily.length > 0
            value: area.fontFamily
        }
    }

    Flickable {
        id: view
        objectName: "areaView"
        x: 14
        y: 12
        width: area.width - 22
        height: area.height - 24
        clip: true
        contentWidth: width
        contentHeight: edit.height
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar {}

        TextEdit {
            id: edit
            objectName: "textInput"
            width: view.width - 8
            // At least the view's height, so a click below the last line still lands in it.
            height: Math.max(view.height, implicitHeight)
            wrapMode: TextEdit.Wrap
            // Keyboard users reach the area with Tab like any other control.
            activeFocusOnTab: true
            selectByMouse: true
            font.pixelSize: area.fontSize
            color: Theme.accentInk
            selectionColor: Theme.accentSelection
            selectedTextColor: Theme.ink
            textFormat: TextEdit.PlainText
            Accessible.role: Accessible.EditableText
            Accessible.name: area.label
            Accessible.description: area.placeholderText
            Accessible.multiLine: true
            Accessible.focusable: true

            Binding on font.family {
                when: area.fontFamily.length > 0
                value: area.fontFamily
            }

            onTextChanged: {
                if (area.syncing) return
                if (area.stepping) {
                    // A redone paste whose parts wait again: the owner hears all of it.
                    area.edited(area.partial ? parts.whole(edit.textDocument) : text)
                    return
                }
                // The input tells of a change now and then where its text is as the parts left it.
                if (area.partial && parts.leftAsShown(edit.textDocument)) return
                parts.edited()
                // An edit while parts still wait (a drop, an input method) takes the rest in first.
                if (area.partial) area.showAllParts()
                if (area.maximumLength > 0 && text.length > area.maximumLength) {
                    const kept = area.capped(text)
                    if (kept.length < text.length) {
                        const cursor = cursorPosition
                        // Part of the edit's own step: one undo takes back the edit and its cut.
                        area.syncing = true
                        undoable.joinText(edit.textDocument, kept)
                        // An edit refused whole (an input method's text at a full limit) leaves
                        // no undo step that changes nothing, unless it joined earlier typing.
                        if (kept === area.text) {
                            edit.undo()
                            if (edit.text !== kept) edit.redo()
                        }
                        area.syncing = false
                        cursorPosition = Math.min(cursor, kept.length)
                    }
                }
                area.edited(text)
            }
            onCursorRectangleChanged: area.keepCaretInView()
            onImplicitHeightChanged: area.keepCaretInView()
            Keys.onPressed: (event) => {
                // A character typed at a full limit does nothing: let in and cut, it would leave
                // an undo step that shows it again.
                if (area.maximumLength > 0 && event.text.length > 0 && edit.selectionStart === edit.selectionEnd
                        && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
                        && (event.text.charCodeAt(0) >= 0x20 && event.text.charCodeAt(0) !== 0x7F
                            || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        && area.capped(edit.text + event.text).length === edit.text.length) {
                    event.accepted = true
                    return
                }
                if (event.matches(StandardKey.Paste) && area.pasteInParts()) {
                    event.accepted = true
                    return
                }
                if (area.partial && (event.matches(StandardKey.Copy) || event.matches(StandardKey.SelectAll))) {
                    event.accepted = true
                    if (event.matches(StandardKey.Copy))
                        area.copy()
                    else
                        area.selectAll()
                    return
                }
                if (event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo)) {
                    event.accepted = true
                    area.stepHistory(event.matches(StandardKey.Undo))
                    return
                }
                // A key that edits, or moves the caret to the end, acts on the whole text; moving
                // line by line or a page at a time brings parts in as the view scrolls.
                if (area.partial) {
                    // A modifier alone (the Ctrl of Ctrl+Z) is no edit, whatever else is held.
                    const modifier = [Qt.Key_Shift, Qt.Key_Control, Qt.Key_Alt, Qt.Key_Meta].indexOf(event.key) >= 0
                    const browsing = [Qt.Key_Tab, Qt.Key_Backtab, Qt.Key_Up, Qt.Key_Down, Qt.Key_Left, Qt.Key_Right,
                                      Qt.Key_PageUp, Qt.Key_PageDown].indexOf(event.key) >= 0
                    if (!modifier && (!browsing || (event.modifiers & Qt.ControlModifier))) {
                        const removing = event.matches(StandardKey.Cut) || event.key === Qt.Key_Delete
                                         || event.key === Qt.Key_Backspace
                        const typing = event.text.length > 0 && !(event.modifiers & Qt.ControlModifier)
                                       && event.key !== Qt.Key_Escape && event.key !== Qt.Key_Tab
                        if (area.selectedWhole() && (removing || typing)) {
                            // What the key does to the selection: a cut, a removal, or the typed
                            // text in its place.
                            if (event.matches(StandardKey.Cut))
                                area.copy()
                            area.removeWhole()
                            if (removing) {
                                event.accepted = true
                                return
                            }
                        } else {
                            area.showAllParts()
                        }
                    }
                }
                if (pageKeys.handle(event))
                    return
                if (area.tabChangesFocus && (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)) {
                    const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
                    const next = edit.nextItemInFocusChain(forward)
                    if (next !== null) {
                        event.accepted = true
                        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                    }
                    return
                }
                if (event.key === Qt.Key_Menu) {
                    event.accepted = true
                    area.openMenu()
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onPressed: {
            edit.forceActiveFocus(Qt.MouseFocusReason)
            area.openMenu()
        }
    }

    TextMenuSlot {
        id: menuSlot
        input: edit
        editor: area
        ownPaste: true
        onPasteRequested: area.paste()
    }
}
