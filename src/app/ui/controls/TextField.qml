import QtQuick
import QuillMark

// The single-line text input. The owner keeps the text: it binds `text` to its draft and
// writes the draft back on `edited`; a write equal to what the input shows leaves the caret
// alone. `enabled` false fades the box and refuses input and the menu.
Item {
    id: field

    property string text
    property string placeholderText
    // The hint is an example of a value ("Sci 204"), not the value: a screen reader is told it
    // as one ("e.g. Sci 204"), as the hints that say so themselves are drawn.
    property bool hintIsExample: false
    // Accessible label of the input (a labelled field passes its caption).
    property string label
    // The refusal that names this field (spoken where its form shows it): heard again as the
    // input's description when the keyboard comes back to it.
    property string message
    property real fontSize: 15
    // No box at all (no background, no border).
    property bool flat: false
    // Where the text starts from the left edge (room for an icon drawn over the field).
    property real leftInset: 12
    // Refuses any insertion that would leave text it does not accept.
    property alias validator: input.validator
    // A number field: a key that would put in anything but the digits 0 to 9 is ignored whole,
    // while a paste (or a screen reader's edit) goes in unchecked, for the owner to read.
    property bool digitsTyped: false
    // Where the text sits, and its weight (the placeholder follows both).
    property alias alignment: input.horizontalAlignment
    property alias fontWeight: input.font.weight
    // The typed text's colour (the placeholder keeps its own).
    property color textColor: Theme.accentInk
    // Line breaks typed or pasted stay in the text, for an owner with rules of its own for them
    // (each break is shown as a space); otherwise each becomes one space. A tab always becomes
    // one. Text the owner writes is shown as it is (its breaks as spaces where they are kept).
    property bool keepsLineBreaks: false
    // The most characters (Unicode code points, or UTF-16 units with `lengthInUnits`) it takes;
    // 0 for no limit. What an edit puts in past it is cut from what it put in (TextLimit).
    property int maximumLength: 0
    property bool lengthInUnits: false

    // Return pressed; carries the whole text.
    signal accepted(string text)
    // The user changed the text (typing, cutting, pasting, undo, redo, assistive set value).
    signal edited(string text)

    readonly property bool hasSelection: input.selectionStart !== input.selectionEnd
    readonly property real innerWidth: width - leftInset - 12
    readonly property bool inputFocused: input.activeFocus
    // Being edited: the keyboard in the input, or in its own editing menu, opened over it (the
    // menu is not leaving the field). An owner that shows its stored value again, or stores what
    // was typed, once the field is left watches this.
    readonly property bool editing: input.activeFocus || menuSlot.holding
    // What the input holds now (equal to `text` once the owner has written its draft back).
    readonly property string shownText: keepsLineBreaks ? breaks.held : input.text

    // The editing menu (Undo, Redo, Cut, Copy, Paste, Select All), made when it first opens.
    readonly property alias contextMenu: menuSlot.menu

    property bool syncing: false
    // While `edited` is being raised.
    property bool reporting: false
    property real scrollOffset: 0

    // Scrolls the text so that the point `x` of the input lies in view. A field not yet given
    // room for any text has no view to scroll: the offset would swing between the two ends.
    function reveal(x) {
        if (region.width < 1)
            return
        if (field.scrollOffset + x < 0)
            field.scrollOffset = -x
        else if (field.scrollOffset + x > region.width - 1)
            field.scrollOffset = region.width - x - 1
    }
    // What a key would put in holds anything but digits; a shortcut, or a key that puts in
    // nothing (Backspace, an arrow), is no insertion.
    function putsInOtherThanDigits(event) {
        if (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier))
            return false
        return /[^0-9]/.test(event.text.replace(/[\x00-\x1f\x7f]/g, ""))
    }
    // Puts the caret into the field.
    function focusInput() { input.forceActiveFocus() }
    // Empties the input, for an owner that keeps no draft (an add-a-row field).
    function clear() { input.clear() }
    function selectAll() { input.selectAll() }
    function copy() { input.copy() }
    function cut() { input.cut() }
    function paste() { breaks.paste() }
    function undo() { breaks.step(true) }
    function redo() { breaks.step(false) }
    function setSelectionOffsets(start, end) { input.select(start, end) }
    // The context menu (for tests and the platform's menu key).
    function openMenu() { if (field.enabled) menuSlot.open(field, 12, field.height) }

    implicitWidth: 200
    implicitHeight: 40
    Accessible.ignored: true

    onTextChanged: field.showOwnText()
    function showOwnText() {
        if ((field.keepsLineBreaks ? breaks.held : input.text) !== field.text) {
            field.syncing = true
            if (field.keepsLineBreaks)
                breaks.held = field.text
            const shown = field.keepsLineBreaks ? breaks.shown(field.text) : field.text
            // The owner's answer to the edit being reported (the edit cut to a limit) joins that
            // edit's undo step: written whole, it would start the history afresh.
            if (field.reporting)
                breaks.answer(shown)
            else
                input.text = shown
            field.syncing = false
        }
    }

    Item {
        objectName: "boxLayer"
        anchors.fill: parent
        opacity: field.enabled ? 1.0 : 0.55

        Rectangle {
            objectName: "fieldBox"
            anchors.fill: parent
            radius: 12
            color: field.flat ? "transparent"
                   : (pointer.containsMouse && field.enabled && !input.activeFocus
                      ? Theme.accentTint : Theme.accentFaint)
            border.width: field.flat ? 0 : (input.activeFocus ? 2 : 1)
            border.color: field.flat ? "transparent" : (input.activeFocus ? Theme.accentInk : Theme.accentShade)
            Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 120 } }
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        enabled: field.enabled
        hoverEnabled: true
        cursorShape: Qt.IBeamCursor
        onPressed: input.forceActiveFocus(Qt.MouseFocusReason)
    }

    Item {
        id: region
        x: field.leftInset
        width: field.innerWidth
        height: field.height
        clip: true

        Text {
            objectName: "placeholder"
            anchors.fill: parent
            text: field.placeholderText
            textFormat: Text.PlainText
            visible: input.text.length === 0 && input.preeditText.length === 0
            color: Theme.muted
            font.pixelSize: field.fontSize
            font.weight: input.font.weight
            horizontalAlignment: input.horizontalAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        TextInput {
            id: input
            objectName: "textInput"
            x: Math.min(0, Math.max(region.width - width - 1, field.scrollOffset))
            width: Math.max(region.width - 1, implicitWidth)
            height: field.height
            verticalAlignment: TextInput.AlignVCenter
            enabled: field.enabled
            readOnly: !field.enabled
            autoScroll: false
            // Keyboard users reach the field with Tab like any other control.
            activeFocusOnTab: true
            selectByMouse: true
            font.pixelSize: field.fontSize
            color: field.textColor
            selectionColor: Theme.accentSelection
            selectedTextColor: Theme.ink
            // The hint, told as AT-SPI's placeholder text (window/accessibility/atspi_attributes): a screen
            // reader says it only while the field is empty, never as if it were the value.
            property string placeholderText: field.hintIsExample && field.placeholderText !== ""
                                             ? "e.g. " + field.placeholderText : field.placeholderText
            Accessible.role: Accessible.EditableText
            Accessible.name: field.label
            Accessible.description: field.message
            Accessible.focusable: true

            onTextChanged: {
                if (breaks.mending)
                    return
                const before = breaks.settled
                if (!field.syncing) {
                    if (field.keepsLineBreaks)
                        breaks.carry()
                    else
                        breaks.mend()
                    // An edit the limit leaves adding nothing is none: no step, nothing heard.
                    if (!breaks.stepping && breaks.fit(before) && text === before) {
                        breaks.dropEmptyStep()
                        return
                    }
                }
                breaks.settle()
                // Read here, not through `shownText`, whose binding may not have caught up yet.
                if (!field.syncing) {
                    field.reporting = true
                    field.edited(field.keepsLineBreaks ? breaks.held : text)
                    field.reporting = false
                }
            }
            onAccepted: field.accepted(text)
            // A screen reader's edit (window/accessibility/text_editing): taken as a paste of its text there.
            function assistiveReplace(from, to, text) {
                return breaks.put(from, to < 0 ? input.length : to, text)
            }
            // Typing, the caret stays in view; otherwise the text's start does.
            onCursorRectangleChanged: field.reveal(activeFocus ? cursorRectangle.x : positionToRectangle(0).x)
            onActiveFocusChanged: field.reveal(activeFocus ? cursorRectangle.x : positionToRectangle(0).x)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Menu) {
                    event.accepted = true
                    field.openMenu()
                } else if (event.matches(StandardKey.Paste)) {
                    event.accepted = true
                    breaks.paste()
                } else if (event.matches(StandardKey.Undo) || event.matches(StandardKey.Redo)) {
                    event.accepted = true
                    breaks.step(event.matches(StandardKey.Undo))
                } else if (field.digitsTyped && field.putsInOtherThanDigits(event)) {
                    event.accepted = true
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: field.enabled
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onPressed: {
            input.forceActiveFocus(Qt.MouseFocusReason)
            field.openMenu()
        }
    }

    LineBreakMend {
        id: breaks
        input: input
        keeps: field.keepsLineBreaks
        limit: TextLimit {
            most: field.maximumLength
            inUnits: field.lengthInUnits
        }
    }

    TextMenuSlot {
        id: menuSlot
        input: input
        editor: field
        ownPaste: true
        onPasteRequested: breaks.paste()
    }
}
