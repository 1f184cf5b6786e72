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
    // The hint is an example of a text, not the text: a screen reader is told it as one
    // ("e.g. …"), as the hints that say so themselves are drawn.
    property bool hintIsExample: false
    // Accessible label of the input.
    property string label
    property real fontSize: 15
    // The window's font unless set.
    property string fontFamily
    // Tab and Shift+Tab move to the next or previous control instead of typing a tab, as in
    // every form of the window; an owner that wants tab characters sets it false.
    property bool tabChangesFocus: true
    // The most characters (Unicode code points, so a pair of surrogates counts once, or UTF-16
    // units with `lengthInUnits`) it takes, in all or on each line with `limitPerLine`; 0 for no
    // limit. What an edit puts in past it is cut from what it put in (TextLimit).
    property int maximumLength: 0
    property bool lengthInUnits: false
    property bool limitPerLine: false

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
    // Until the area is made: an input made with the owner's text takes it in only as it
    // completes, which is no edit to cut (a stored text over the limit is shown whole).
    property bool made: false
    Component.onCompleted: area.made = true
    // The input's text as the last change left it: what an edit that overflows the limit began
    // from.
    property string settled: ""
    // While a step of the history changes the text.
    property bool stepping: false
    // While a part comes in or goes back: the caret stays where it is in the text.
    property bool appending: false
    // While the view follows the caret.
    property bool following: false
    // A long text (a pasted handout) is held in a window: the input holds only a few parts around
    // where the student is, the rest waiting above and below it, a part brought in as the view
    // nears an edge and one given back at the other. Every change of a text input's document costs
    // a frame in proportion to all the text it holds, and a paragraph is laid out whole, so a
    // megabyte held whole (or one line of it) would make every key and frame wait. While windowed
    // the area keeps the undo history and a selection reaching outside the window itself. The
    // owner is told the whole text at once.
    readonly property bool windowed: window.windowed
    // Whether text waits above or below the window.
    readonly property bool partial: window.moreAbove || window.moreBelow
    readonly property bool moreAbove: window.moreAbove
    readonly property bool moreBelow: window.moreBelow
    readonly property int partsAbove: 20000
    // A text in parts has its scroll bar measure the whole text: the view's share of its height,
    // and where the view's top is in it. Once every line of it is measured (a few milliseconds
    // at a time between frames) that is its laid-out height; until then the window's laid-out
    // height per character stands for the rest.
    readonly property real pixelsPerCharacter: view.contentHeight / Math.max(1, edit.length)
    readonly property real wholeHeight: window.measured ? window.wholeHeight
                                                        : window.length * area.pixelsPerCharacter
    readonly property real wholeSize: Math.min(1, view.height / Math.max(1, area.wholeHeight))
    readonly property real wholePosition: Math.max(0, Math.min(1 - area.wholeSize, window.measured
        ? (window.heightAbove + view.contentY) / Math.max(1, window.wholeHeight)
        : (window.offset + view.contentY / area.pixelsPerCharacter) / Math.max(1, window.length)))
    // While the area itself moves the whole text's scroll bar, and where the student moved it.
    property bool placingBar: false
    property real barAt: 0

    function focusInput() { edit.forceActiveFocus() }

    // The toolkit's thumb is drawn in the hairline colour, which the field's fill all but hides:
    // this one stands out from the fill at rest and under the pointer by 3:1.
    component FieldScrollBar: QQC.ScrollBar {
        id: fieldBar
        contentItem: Rectangle {
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: fieldBar.pressed ? Theme.accentInk : Theme.muted
            opacity: fieldBar.policy === QQC.ScrollBar.AlwaysOn || (fieldBar.active && fieldBar.size < 1) ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 200 } }
        }
    }

    // The selection's ends in the whole text's positions (the caret's too for tests and owners).
    function anchorAt() {
        if (window.held)
            return window.heldAnchor
        const anchor = edit.cursorPosition === edit.selectionStart ? edit.selectionEnd : edit.selectionStart
        return window.offset + anchor
    }
    function caretAt() { return window.held ? window.heldCaret : window.offset + edit.cursorPosition }
    // Selects from `anchor` to `caret` of the whole text: in the input where the window holds
    // both, else held aside, the input showing what of it lies in the window. The caret is heard
    // once, where it ends.
    function selectWhole(anchor, caret) {
        const start = window.offset
        const end = start + edit.length
        area.syncing = true
        carets.during(edit, () => {
            if (anchor >= start && anchor <= end && caret >= start && caret <= end) {
                window.release()
                edit.cursorPosition = anchor - start
                edit.moveCursorSelection(caret - start, TextEdit.SelectCharacters)
            } else {
                window.hold(anchor, caret)
                const clip = (at) => Math.max(0, Math.min(edit.length, at - start))
                edit.select(clip(Math.min(anchor, caret)), clip(Math.max(anchor, caret)))
            }
        })
        area.syncing = false
    }
    // A click or a key of the input's own puts the caret where the student is now; a selection
    // still running from the window's edge (Shift and a key) keeps its end held outside.
    function inputMoved() {
        if (area.syncing || area.appending || !window.held)
            return
        const anchor = window.heldAnchor
        const start = window.offset
        if ((anchor < start || anchor > start + edit.length) && edit.selectionStart !== edit.selectionEnd) {
            const edge = anchor < start ? 0 : edit.length
            const inputAnchor = edit.cursorPosition === edit.selectionStart ? edit.selectionEnd : edit.selectionStart
            if (inputAnchor === edge) {
                window.hold(anchor, start + edit.cursorPosition)
                return
            }
        }
        window.release()
    }
    // Shows the window around the held caret, so that a key acts there.
    function bringBack() {
        if (window.held)
            area.showSelection(window.heldAnchor, window.heldCaret)
    }
    // Selects from `anchor` to `caret`, the window around the caret and the view on it.
    function showSelection(anchor, caret) {
        area.syncing = true
        if (caret < window.offset || caret > window.offset + edit.length)
            window.showAround(caret)
        area.syncing = false
        area.selectWhole(anchor, caret)
        area.keepCaretInView()
    }
    // Scrolls so that the window's `at` is at the top of the view.
    function scrollTo(at) {
        view.contentY = Math.max(0, Math.min(edit.positionToRectangle(at).y, view.contentHeight - view.height))
    }

    function selectAll() {
        if (!area.partial) {
            edit.selectAll()
            return
        }
        area.selectWhole(0, window.length)
    }
    function copy() {
        if (window.held)
            window.copy(window.heldAnchor, window.heldCaret)
        else
            edit.copy()
    }
    function cut() {
        if (window.held) {
            area.copy()
            area.replaceSelection("")
            return
        }
        edit.cut()
    }
    // Replaces the selection with `text` as one step of the history, in the whole text.
    function replaceSelection(text) {
        const from = Math.min(area.anchorAt(), area.caretAt())
        const to = Math.max(area.anchorAt(), area.caretAt())
        area.syncing = true
        window.replace(from, to, text)
        area.syncing = false
        area.placeAfterStep(from + text.length)
        area.edited(window.whole())
    }
    function paste() {
        if (!area.pasteWhole())
            edit.paste()
    }
    function undo() { area.stepHistory(true) }
    function redo() { area.stepHistory(false) }
    function stepHistory(back) {
        if (!area.windowed) {
            area.stepping = true
            if (back)
                edit.undo()
            else
                edit.redo()
            area.stepping = false
            return
        }
        area.stepping = true
        area.syncing = true
        const caret = back ? window.undo() : window.redo()
        area.syncing = false
        area.stepping = false
        if (caret < 0)
            return
        area.placeAfterStep(caret)
        area.edited(window.whole())
    }
    // After a step: the caret at `caret` (the end of a paste, however long: the window comes
    // there), and the view on its line.
    function placeAfterStep(caret) {
        area.selectWhole(caret, caret)
        area.keepCaretInView()
    }
    // Puts `text` in place of the whole text's from..to (-1: the end) as a paste of it there (a
    // screen reader's edit): one step of the history, cut at the limit, the caret after it.
    // False when nothing of it went in.
    function replaceRange(from, to, text) {
        if (edit.readOnly)
            return false
        const before = window.whole()
        const end = to < 0 ? before.length : to
        const put = limit.fitting(before, from, end, text)
        // An edit the limit leaves adding nothing is not done.
        if (put.length < text.length && put === before.slice(from, end))
            return false
        const wanted = before.slice(0, from) + put + before.slice(end)
        if (area.windowed || area.inParts(wanted.length)) {
            area.selectWhole(from, end)
            area.replaceSelection(put)
            return true
        }
        undoable.replaceText(edit.textDocument, wanted)
        edit.cursorPosition = Math.min(from + put.length, edit.length)
        return edit.text !== before || wanted === before
    }
    // The input's own select() would tell the owner of a change that changes nothing.
    function setSelectionOffsets(start, end) { area.selectWhole(start, end) }
    function openMenu() { menuSlot.open(area, 14, 12) }

    // Scrolls the least distance that puts the caret's top in view, 20 px above the bottom.
    function keepCaretInView() {
        if (area.appending || window.held)
            return
        const caret = edit.cursorRectangle.y
        const visibleHeight = view.height
        let offset = -view.contentY
        if (offset + caret < 0)
            offset = -caret
        else if (offset + caret > visibleHeight - 20)
            offset = Math.min(0, Math.max(visibleHeight - edit.implicitHeight, visibleHeight - caret - 20))
        area.following = true
        view.contentY = -offset
        area.following = false
    }

    implicitWidth: 300
    implicitHeight: 120
    Accessible.ignored: true

    // A key while windowed that needs the whole text: all of it selected, a selection held aside,
    // the start or end of the whole text. True when it was handled.
    function keyInWindow(event) {
        const modifier = [Qt.Key_Shift, Qt.Key_Control, Qt.Key_Alt, Qt.Key_Meta].indexOf(event.key) >= 0
        const leaving = [Qt.Key_Tab, Qt.Key_Backtab, Qt.Key_Escape, Qt.Key_Menu].indexOf(event.key) >= 0
        if (modifier || leaving)
            return false
        if (event.matches(StandardKey.SelectAll)) {
            event.accepted = true
            area.selectAll()
            return true
        }
        const control = event.modifiers & Qt.ControlModifier
        const shift = event.modifiers & Qt.ShiftModifier
        if (control && (event.key === Qt.Key_Home || event.key === Qt.Key_End)) {
            const to = event.key === Qt.Key_Home ? 0 : window.length
            const anchor = shift ? area.anchorAt() : to
            if (!window.held && to >= window.offset && to <= window.offset + edit.length)
                return false
            event.accepted = true
            area.syncing = true
            window.showAround(to)
            area.syncing = false
            area.selectWhole(anchor, to)
            area.appending = true
            area.scrollTo(event.key === Qt.Key_Home ? 0 : edit.length)
            area.appending = false
            // The window around an end may be shorter than the view, which then cannot scroll
            // to bring in the part beside it: it comes in now, the view kept on the text's end
            // until the window has its height.
            area.onTextEnd = event.key === Qt.Key_End
            area.shiftWindow()
            if (area.onTextEnd)
                shiftLater.restart()
            return true
        }
        if (!window.held)
            return false
        if (window.heldAnchor !== window.heldCaret) {
            // Left or Right ends the selection at its start or end, wherever that lies.
            if (!shift && !control && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
                event.accepted = true
                const ends = [window.heldAnchor, window.heldCaret]
                const to = event.key === Qt.Key_Left ? Math.min(...ends) : Math.max(...ends)
                area.showSelection(to, to)
                return true
            }
            if (event.matches(StandardKey.Copy)) {
                event.accepted = true
                area.copy()
                return true
            }
            const removing = event.matches(StandardKey.Cut) || event.key === Qt.Key_Delete
                             || event.key === Qt.Key_Backspace
            const typing = event.text.length > 0 && !control && event.key !== Qt.Key_Escape
                           && event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab
            if (removing || typing) {
                // What the key does to the selection: a cut, a removal, or the typed text in its
                // place.
                event.accepted = true
                if (event.matches(StandardKey.Cut))
                    area.copy()
                const typed = event.key === Qt.Key_Return || event.key === Qt.Key_Enter ? "\n" : event.text
                area.replaceSelection(removing ? "" : typed)
                return true
            }
        }
        // Any other key acts where the caret is, the window coming back to it first.
        area.bringBack()
        return false
    }
    // The whole text's scroll bar follows the view, but not under the student's hand. Its size
    // is set here too: the bar moves its position to keep within a new size (the estimated
    // height measured), which is no move of the student's to show elsewhere.
    function placeBar() {
        area.placingBar = true
        wholeBar.size = area.wholeSize
        if (!wholeBar.pressed)
            wholeBar.position = area.wholePosition
        area.placingBar = false
    }
    onWholePositionChanged: area.placeBar()
    onWholeSizeChanged: area.placeBar()
    onPartialChanged: area.placeBar()
    // Shows the place of the whole text at `fraction` of its scroll bar: the window around the
    // line that far down the measured height and the view at that height (until measured, the
    // character that far into the text at the view's top; the view at the end for the bar's end).
    // The caret and the selection stay where they are, held aside when the window leaves them;
    // the next key brings the window back to them.
    function showFraction(fraction) {
        if (!area.partial || edit.inputMethodComposing)
            return
        const clamped = Math.max(0, Math.min(1, fraction))
        const measured = window.measured
        const y = clamped * window.wholeHeight
        const at = measured ? window.atHeight(y) : Math.round(clamped * window.length)
        const end = fraction >= 1 - area.wholeSize - 1e-6
        area.moveWindow(() => window.showAround(at))
        const last = Math.max(0, view.contentHeight - view.height)
        const top = measured ? y - window.heightAbove : edit.positionToRectangle(at - window.offset).y
        area.syncing = true
        view.contentY = end ? last : Math.max(0, Math.min(last, top))
        area.syncing = false
        area.placeBar()
    }
    function inParts(length) { return area.maximumLength === 0 && length > area.partsAbove }
    // While the view is put on the text's end (Ctrl+End) and parts come in above it.
    property bool onTextEnd: false
    // Keeps the view within the text (on its end while `onTextEnd`): a part that comes in above
    // a window shorter than the view leaves it past the end, and the text's height settles after
    // the part does; a view left past the end pulls itself back later, and the characters move
    // under a screen reader's questions.
    function keepInText() {
        const last = Math.max(0, view.contentHeight - view.height)
        if (view.contentY > last || (area.onTextEnd && view.contentY < last))
            view.contentY = last
    }
    // Brings in the part the view nears and gives one back at the other edge past the window's
    // cap, the view moved by what went so that nothing moves on screen.
    function shiftWindow() {
        if (!area.partial || edit.inputMethodComposing || area.syncing || area.stepping)
            return
        const nearEnd = view.contentY + 3 * view.height >= view.contentHeight && window.moreBelow
        const nearStart = view.contentY < 2 * view.height && window.moreAbove
        if (nearEnd || nearStart) {
            area.moveWindow(() => {
                if (nearEnd) {
                    window.appendNext()
                    area.dropStart()
                } else {
                    view.contentY += edit.positionToRectangle(window.prependPrevious()).y
                    area.dropEnd()
                }
            })
        }
        area.keepInText()
    }
    // Changes the window by `change`, the selection kept where it is in the whole text.
    function moveWindow(change) {
        const anchor = area.anchorAt()
        const caret = area.caretAt()
        const held = window.held
        area.syncing = true
        area.appending = true
        change()
        area.syncing = false
        if (held || area.anchorAt() !== anchor || area.caretAt() !== caret)
            area.selectWhole(anchor, caret)
        area.appending = false
    }
    // Gives back the window's start or end past its cap, but not while a mouse drag selects: the
    // input keeps a drag's anchor itself, which a part given back would take along. The window
    // is trimmed once the button is let go.
    function dropStart() {
        const cut = dragSelect.active ? 0 : window.startCut()
        if (cut > 0) {
            // Taken before the cut: the view keeps within the shorter text on its own as it goes.
            const to = view.contentY - edit.positionToRectangle(cut).y
            window.dropStart(cut)
            view.contentY = to
        }
    }
    function dropEnd() {
        if (!dragSelect.active)
            window.dropEnd()
    }
    // After a drag: back within the cap, giving back the end farther from the caret.
    function trimWindow() {
        if (!area.partial || edit.inputMethodComposing || area.syncing || area.stepping)
            return
        area.moveWindow(() => {
            if (edit.cursorPosition * 2 > edit.length)
                area.dropStart()
            else
                area.dropEnd()
        })
    }
    // A long clipboard, or any paste while windowed, replaces the selection in the whole text;
    // false leaves the paste to the input.
    function pasteWhole() {
        if (edit.readOnly)
            return false
        const pasted = window.clipboardText()
        if (!area.windowed && !area.inParts(pasted.length))
            return false
        area.replaceSelection(pasted)
        return true
    }

    onTextChanged: {
        if (window.holds(area.text))
            return
        area.syncing = true
        if (area.inParts(area.text.length)) {
            window.start(area.text, view.width, view.height, edit.font.pixelSize)
            // The part went in where the caret was, carrying it to the part's end.
            edit.cursorPosition = 0
            view.contentY = 0
        } else {
            window.stop()
            edit.text = area.text
        }
        area.syncing = false
    }

    TextWindow {
        id: window
        objectName: "textWindow"
        document: edit.textDocument
        // A text given before the input was made went in where its caret was, carrying the caret
        // to the part's end: it opens at its start, as a text given later does.
        onDocumentChanged: {
            if (!window.windowed)
                return
            area.syncing = true
            edit.cursorPosition = 0
            view.contentY = 0
            area.syncing = false
        }
    }
    PageKeys { id: pageKeys; edit: edit; view: view }
    UndoableEdit { id: undoable }
    CaretHold { id: carets }
    TextLimit { id: limit; most: area.maximumLength; inUnits: area.lengthInUnits; perLine: area.limitPerLine }
    Connections {
        target: area.partial ? view : null
        // The view following the caret, or the text's height changing, may be in the middle of an
        // edit of the document, which a part must not change under it.
        function onContentYChanged() {
            if (area.following)
                shiftLater.restart()
            else
                area.shiftWindow()
        }
        function onContentHeightChanged() {
            area.keepInText()
            shiftLater.restart()
        }
    }
    Timer {
        id: shiftLater
        interval: 0
        onTriggered: {
            area.shiftWindow()
            area.onTextEnd = false
        }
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
        // Not there for a screen reader either while the whole text's bar serves.
        QQC.ScrollBar.vertical: FieldScrollBar {
            objectName: "areaScrollBar"
            visible: !area.partial
            Accessible.ignored: area.partial
        }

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
            // The hint, told as AT-SPI's placeholder text (window/accessibility/atspi_attributes): a screen
            // reader says it only while the area is empty.
            property string placeholderText: area.hintIsExample && area.placeholderText !== ""
                                             ? "e.g. " + area.placeholderText : area.placeholderText
            Accessible.role: Accessible.EditableText
            Accessible.name: area.label
            Accessible.multiLine: true
            Accessible.focusable: true

            Binding on font.family {
                when: area.fontFamily.length > 0
                value: area.fontFamily
            }

            // Held while the mouse's button is down in the input, which may be a selecting drag.
            PointHandler {
                id: dragSelect
                acceptedDevices: PointerDevice.Mouse
                acceptedButtons: Qt.LeftButton
                onActiveChanged: {
                    if (!active)
                        area.trimWindow()
                }
            }

            onTextChanged: {
                const before = area.settled
                area.settled = text
                if (area.syncing || !area.made) return
                // No edit: the input tells a selection made by its select() as a change of its
                // text, which leaves it as it was.
                if (text === before) return
                // The input's own undo or redo: the owner hears it, and it is no edit to cut.
                if (area.stepping) {
                    area.edited(text)
                    return
                }
                if (area.windowed) {
                    area.edited(window.whole())
                    return
                }
                const cut = limit.overflow(before, text, cursorPosition)
                if (cut.to > cut.from) {
                    const kept = text.slice(0, cut.from) + cut.put + text.slice(cut.to)
                    // Part of the edit's own step: one undo takes back the edit and its cut;
                    // the caret is heard only where it stays.
                    carets.during(edit, () => {
                        area.syncing = true
                        undoable.joinText(edit.textDocument, kept)
                        // An edit that adds nothing (an input method's text at a full limit)
                        // leaves no undo step, unless it joined earlier typing.
                        if (kept === before) {
                            edit.undo()
                            if (edit.text !== kept) edit.redo()
                        }
                        area.syncing = false
                        edit.cursorPosition = cut.from + cut.put.length
                    })
                    if (kept === before)
                        return
                }
                area.edited(text)
            }
            // A screen reader's selection and edits (window/accessibility/text_editing), in the whole text's
            // positions, the window brought to them.
            function assistiveSelect(anchor, caret) { area.showSelection(anchor, caret) }
            function assistiveReplace(from, to, text) { return area.replaceRange(from, to, text) }
            // Laid out anew at another width or in another font, the whole text is measured anew.
            onWidthChanged: window.remeasure()
            onFontChanged: window.remeasure()
            onCursorRectangleChanged: area.keepCaretInView()
            onImplicitHeightChanged: area.keepCaretInView()
            onCursorPositionChanged: area.inputMoved()
            onSelectionStartChanged: area.inputMoved()
            onSelectionEndChanged: area.inputMoved()
            Keys.onPressed: (event) => {
                // A character typed at a full limit does nothing: let in and cut, it would leave
                // an undo step that shows it again.
                if (area.maximumLength > 0 && event.text.length > 0 && edit.selectionStart === edit.selectionEnd
                        && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
                        && (event.text.charCodeAt(0) >= 0x20 && event.text.charCodeAt(0) !== 0x7F
                            || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        && limit.fitting(edit.text, edit.cursorPosition, edit.cursorPosition, event.text) === "") {
                    event.accepted = true
                    return
                }
                if (event.matches(StandardKey.Paste) && area.pasteWhole()) {
                    event.accepted = true
                    return
                }
                if (event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo)) {
                    event.accepted = true
                    area.stepHistory(event.matches(StandardKey.Undo))
                    return
                }
                if (area.windowed && area.keyInWindow(event))
                    return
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

    // Where the view's own bar would be, for a text in parts. A drag's steps are shown the next
    // frame, the last one only, so that the window is not built anew for every step.
    FieldScrollBar {
        id: wholeBar
        objectName: "wholeScrollBar"
        x: view.x + view.width - width
        y: view.y
        height: view.height
        orientation: Qt.Vertical
        visible: area.partial
        // Not there for a screen reader either while the view's own bar serves.
        Accessible.ignored: !area.partial
        active: view.movingVertically || hovered || pressed
        onPositionChanged: {
            if (area.placingBar)
                return
            area.barAt = position
            barLater.restart()
        }
        onPressedChanged: {
            if (!pressed && !barLater.running)
                area.placeBar()
        }
    }
    Timer {
        id: barLater
        interval: 0
        onTriggered: area.showFraction(area.barAt)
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
