import QtQuick
import QtQuick.Layouts
import QtTest
import QuillMark

// The shared widgets built alone: keys, pointer, range checks and the sizes screens rely on.
Item {
    id: root

    width: 900
    height: 600

    property int keysReachingParent: 0
    property signInState profile

    Item {
        id: keyParent
        width: 400
        height: 200
        Keys.onPressed: (event) => { root.keysReachingParent += 1; event.accepted = true }
    }

    Component { id: pushComponent; PushButton { text: "Save" } }
    Component { id: chipComponent; ChoiceChip { text: "Lecture" } }
    // A pressable row holding a button of its own, as a grade row holds its delete button.
    Component { id: rowWithButtonComponent
        Pressable {
            width: 400
            height: 60
            radius: 14
            IconButton {
                objectName: "inner"
                x: 350
                y: 10
                icon: IconKind.Trash
                tip: "Delete Quiz 1"
            }
        }
    }
    Component { id: iconRowComponent
        RowLayout {
            width: 300
            spacing: 0
            Icon { objectName: "icon"; kind: IconKind.None; size: 18 }
            Item { objectName: "free"; Layout.fillWidth: true; implicitHeight: 4 }
        }
    }
    Component { id: narrowRowComponent
        RowLayout {
            width: 10
            PushButton { objectName: "plain"; text: "Save" }
            PushButton { objectName: "withIcon"; text: "Save"; icon: IconKind.Check }
        }
    }
    Component { id: tileComponent; IconTile { kind: IconKind.Star } }
    Component { id: badgeComponent; ClassBadge { text: "BIO" } }
    Component { id: fieldComponent; TextField { width: 100; height: 40; placeholderText: "09:00" } }
    // The number fields' validators: a score (digits and one point) and a minute count.
    Component { id: scoreFieldComponent
        TextField {
            width: 100; height: 40
            validator: RegularExpressionValidator { regularExpression: /[0-9]*[.]?[0-9]*/ }
        }
    }
    Component { id: minutesFieldComponent
        TextField {
            width: 100; height: 40
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        }
    }
    Component { id: areaComponent; TextArea { width: 240; height: 100 } }
    Component { id: wideFieldComponent; TextField { width: 240; height: 40 } }
    // A text laid out whole, as a text area's input would lay it out.
    Component { id: laidOutComponent; TextEdit { wrapMode: TextEdit.Wrap; textFormat: TextEdit.PlainText } }
    // A field that keeps its text to `limit` UTF-16 units, never splitting a pair, as the grade
    // letter's does; its owner takes what it hears into the draft bound to the field.
    Component { id: limitedFieldComponent
        Item {
            width: 300; height: 40
            property string draft
            property int limit: 6
            property bool keeps: false
            TextField {
                objectName: "control"; width: 300; height: 40
                text: parent.draft; keepsLineBreaks: parent.keeps
                maximumLength: parent.limit; lengthInUnits: true
                onEdited: (typed) => parent.draft = typed
            }
        }
    }
    // An area that keeps its own limit, its owner taking what it hears.
    Component { id: limitedAreaComponent
        Item {
            width: 300; height: 100
            property string draft
            property int limit: 6
            property bool keeps: false
            TextArea {
                objectName: "control"; width: 300; height: 100
                text: parent.draft
                maximumLength: parent.limit
                onEdited: (typed) => parent.draft = typed
            }
        }
    }
    function keptUnits(text, limit) {
        const cut = text.slice(0, limit)
        const last = cut.charCodeAt(cut.length - 1)
        return cut.length < text.length && last >= 0xD800 && last <= 0xDBFF ? cut.slice(0, -1) : cut
    }
    // Puts lines on the clipboard (a one-line input would join them).
    TextEdit { id: linesSource; visible: false; textFormat: TextEdit.PlainText }
    Component { id: labeledComponent; LabeledField { width: 300; label: "Starts"; placeholderText: "09:00" } }
    Component { id: choiceComponent; SegmentedChoice { width: 400; label: "Show" } }
    Component { id: switchComponent; ViewModeSwitch { label: "Task layout" } }
    Component { id: scrimComponent
        Item {
            width: 300
            height: 200
            property int beneath: 0
            MouseArea { anchors.fill: parent; onClicked: parent.beneath += 1 }
            ModalScrim { objectName: "scrim"; anchors.fill: parent }
        }
    }
    Component { id: tooltipComponent; Tooltip { text: "Close" } }
    Component { id: kickerComponent; KickerLabel {} }
    Component { id: quotesCardComponent; QuotesCard { width: 300 } }
    Component { id: quotesEditorComponent; QuotesEditor { width: 60; saveText: "Save quotes"; cancelText: "Cancel" } }
    Component { id: examTileComponent
        ExamAheadTile { width: 220; index: 0; countdown: "3"; unit: "days"; title: "Midterm"
                        classLabel: "Biology"; taskId: "e1"; noTask: false; colour: 0; progress: -1 }
    }
    Component { id: iconButtonComponent; IconButton { icon: IconKind.Close; tip: "Dismiss" } }

    Component { id: errorNoticeComponent; ErrorNotice { width: 300; message: "" } }
    Component { id: filterChipComponent; FilterChip { text: "Biology"; selected: false } }
    Component { id: infoRowComponent; InfoRow { width: 300; caption: "Reminder"; value: "Off" } }
    Component { id: stepRowComponent; TaskFormStepRow { width: 400; index: 0; title: "Outline"; done: false } }
    Component { id: suggestionComponent; SuggestionChip { valueLabel: "Friday"; fieldLabel: "Date"; field: 2 } }

    Component { id: coverComponent
        NotebookCoverTile { width: 220; height: 168; name: "Biology"; initials: "BIO"; colorIndex: 0; noteCount: 0 }
    }
    Component { id: notebookCardComponent
        NotebookCard { width: 220; height: 174; name: "Biology"; initials: "BIO"; meetingSummary: "Mon 9:00"
                       colorIndex: 1; noteCount: 2; live: false }
    }
    Component { id: quickNoteComponent
        QuickNoteCard { width: 220; height: 174; title: "Lab safety"; preview: ""; dayLabel: "Today" }
    }
    // The cards on the dark page they stand on.
    Component { id: gpaCardComponent
        Rectangle {
            width: 360; height: 220; color: Theme.canvas
            GradesGpaCard { width: 360; height: 220; term: "FALL"; gpa: "3.71"; summary: ""; projected: "" }
        }
    }
    Component { id: profileCardComponent
        Rectangle {
            width: 700; height: card.height; color: Theme.canvas
            ProfileSummaryCard { id: card; width: 700; record: root.profile }
        }
    }
    Component { id: clearConfirmComponent; ClearDataConfirm { width: 640; warning: "Everything goes." } }

    // WCAG relative luminance and contrast ratio of two opaque colours, and a colour laid over
    // an opaque one.
    function luminance(c) {
        const lin = v => v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b)
    }
    function contrast(a, b) {
        const la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    function over(top, under) {
        const a = top.a
        return Qt.rgba(top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
                       top.b * a + under.b * (1 - a), 1)
    }

    SignalSpy { id: spy }
    SignalSpy { id: spy2 }

    // Puts text on the clipboard, as another program's copy would.
    TextInput { id: clipboardSource; visible: false }
    function putOnClipboard(text) {
        clipboardSource.text = text
        clipboardSource.selectAll()
        clipboardSource.copy()
    }
    // Opens `control`'s menu, chooses its entry `entry` and closes the menu.
    function chooseFromMenu(control, entry) {
        control.openMenu()
        const menu = control.contextMenu
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === entry)
                menu.itemAt(i).triggered()
        }
        menu.close()
    }

    function plainOptions(labels) {
        return labels.map(l => ({ label: l, fill: Theme.inset, ink: Theme.ink }))
    }

    FrameTestCase {
        name: "Pressable"
        when: windowShown

        function cleanup() { Theme.reduceMotion = false }

        function test_keys_data() {
            return [
                { tag: "space", key: Qt.Key_Space, activations: 1, passedOn: 0 },
                { tag: "return", key: Qt.Key_Return, activations: 1, passedOn: 0 },
                { tag: "enter", key: Qt.Key_Enter, activations: 1, passedOn: 0 },
                { tag: "tab", key: Qt.Key_Tab, activations: 0, passedOn: -1 },
                { tag: "escape", key: Qt.Key_Escape, activations: 0, passedOn: 1 },
                { tag: "letter", key: Qt.Key_A, activations: 0, passedOn: 1 },
                { tag: "arrow", key: Qt.Key_Left, activations: 0, passedOn: 1 }
            ]
        }

        function test_keys(data) {
            for (const component of [pushComponent, chipComponent]) {
                const control = createTemporaryObject(component, keyParent)
                spy.clear()
                spy.target = control
                spy.signalName = "activated"
                root.keysReachingParent = 0
                control.forceActiveFocus()
                keyClick(data.key)
                compare(spy.count, data.activations)
                if (data.passedOn >= 0)
                    compare(root.keysReachingParent, data.passedOn)
            }
        }

        // A click takes the keyboard without a ring; the next key the control takes shows it.
        function test_clickActivatesOnceWithoutTheRing() {
            const button = createTemporaryObject(pushComponent, keyParent)
            spy.clear()
            spy.target = button
            spy.signalName = "activated"
            mouseClick(button)
            compare(spy.count, 1)
            verify(button.activeFocus)
            const ring = findChild(button, "focusRing")
            verify(ring === null || !ring.visible)
            keyClick(Qt.Key_Space)
            compare(spy.count, 2)
            verify(findChild(button, "focusRing").visible)
        }

        function test_innerButtonTakesItsOwnPointer_data() {
            return [
                { tag: "on the inner button", x: 370, y: 30, outer: 0, inner: 1, innerHovered: true },
                { tag: "on the row", x: 100, y: 30, outer: 1, inner: 0, innerHovered: false }
            ]
        }

        // A click on a control inside a pressable runs that control alone, with its hover and
        // tooltip; a click elsewhere on the row runs the row.
        function test_innerButtonTakesItsOwnPointer(data) {
            const row = createTemporaryObject(rowWithButtonComponent, root)
            const inner = findChild(row, "inner")
            spy.clear()
            spy.target = row
            spy.signalName = "activated"
            spy2.clear()
            spy2.target = inner
            spy2.signalName = "activated"
            mouseMove(row, data.x, data.y)
            compare(inner.hovered, data.innerHovered)
            mouseClick(row, data.x, data.y)
            compare(spy.count, data.outer)
            compare(spy2.count, data.inner)
            if (data.innerHovered) {
                verify(inner.activeFocus)
                tryVerify(() => findChild(inner, "tooltipPopup") !== null, 5000)
            }
        }

        // An icon button's tip waits until the pointer has rested on it half a second, and goes
        // when the pointer leaves.
        function test_theTipComesOnceThePointerRests() {
            const row = createTemporaryObject(rowWithButtonComponent, root)
            const inner = findChild(row, "inner")
            const start = Date.now()
            mouseMove(inner, 20, 20)
            const popup = findChild(inner, "tooltipPopup")
            verify(popup)
            verify(!popup.visible)
            tryVerify(() => popup.visible, 5000)
            verify(Date.now() - start >= 450, "shown after " + (Date.now() - start) + " ms")
            mouseMove(row, 20, 20)
            tryVerify(() => !popup.visible, 5000)
        }

        function test_pressScalesWithoutMovingTheLayout_data() {
            return [
                { tag: "animated", reduce: false, immediate: false },
                { tag: "reduced motion", reduce: true, immediate: true }
            ]
        }

        function test_pressScalesWithoutMovingTheLayout(data) {
            Theme.reduceMotion = data.reduce
            const button = createTemporaryObject(pushComponent, root)
            const width = button.width
            mousePress(button)
            const scale = findChild(button, "pressableBody").transform[0]
            compare(button.pressScale, 0.97)
            compare(scale.xScale === 0.97, data.immediate)
            compare(scale.origin.y, 22)
            compare(button.width, width)
            mouseRelease(button)
            tryCompare(scale, "xScale", 1.0, 20000)
        }

        // A window holds hundreds of controls: the press scale, the tint and the ring are made
        // only once a control is pressed, hovered or focused.
        function test_partsAreMadeWhenFirstNeeded() {
            const button = createTemporaryObject(pushComponent, root)
            const body = findChild(button, "pressableBody")
            compare(body.transform.length, 0)
            compare(findChild(button, "pressableTint"), null)
            compare(findChild(button, "focusRing"), null)
            button.forceActiveFocus()
            verify(findChild(button, "focusRing").visible)
            compare(findChild(button, "pressableTint"), null)
            button.focus = false
            verify(!findChild(button, "focusRing").visible)
        }

        function test_hoverTintOnlyWhereTheControlHasOne() {
            Theme.reduceMotion = true
            const button = createTemporaryObject(pushComponent, root)
            mouseMove(button, 5, 5)
            const tint = findChild(button, "pressableTint")
            compare(tint.opacity, 0.07)
            // Made late, it still lies under the label, not over it.
            const parts = Array.from(findChild(button, "pressableBody").children)
            const label = findChild(button, "buttonLabel")
            verify(parts.indexOf(tint.parent) >= 0)
            verify(parts.indexOf(tint.parent) < parts.indexOf(label.parent))
            const chip = createTemporaryObject(chipComponent, root, { y: 100 })
            mouseMove(chip, 5, 5)
            compare(findChild(chip, "pressableTint"), null)
        }

        // A primary button's gradient is its face: the hover tint lies over it, the label over both.
        function test_hoverTintLiesOverTheAccentFill() {
            Theme.reduceMotion = true
            const button = createTemporaryObject(pushComponent, root, { primary: true })
            mouseMove(button, 5, 5)
            const parts = Array.from(findChild(button, "pressableBody").children)
            const fill = findChild(button, "primaryFill")
            const tint = findChild(button, "pressableTint")
            verify(fill !== null && fill.visible, "gradient fill")
            compare(tint.opacity, 0.07)
            verify(parts.indexOf(fill.parent) >= 0)
            verify(parts.indexOf(fill.parent) < parts.indexOf(tint.parent))
            verify(parts.indexOf(tint.parent) < parts.indexOf(findChild(button, "buttonLabel").parent))
            button.primary = false
            verify(!fill.visible)
        }

        function test_buttonWidthsFollowTheirContent() {
            const row = createTemporaryObject(narrowRowComponent, root)
            const plain = findChild(row, "plain")
            const withIcon = findChild(row, "withIcon")
            compare(plain.height, 44)
            const plainLabel = findChild(plain, "buttonLabel")
            const label = findChild(withIcon, "buttonLabel")
            // Rows never squeeze a button below its label plus its margins; the icon, its gap and
            // both 19 px ends are the 62 px, not an addition to them.
            compare(plain.width, plainLabel.implicitWidth + 40)
            compare(withIcon.width, label.implicitWidth + 62)
            const icon = findChild(withIcon, "buttonIcon")
            compare(icon.width, 17)
            fuzzyCompare(icon.mapToItem(withIcon, 0, 0).x, 19, 0.5)
            fuzzyCompare(withIcon.width - label.mapToItem(withIcon, label.width, 0).x, 19, 0.5)
        }

        function test_accessibleNameIsTheDescriptionWhenGiven() {
            const button = createTemporaryObject(pushComponent, root, { text: "Later", description: "Show the next task" })
            compare(button.Accessible.name, "Show the next task")
            compare(findChild(button, "buttonLabel").text, "Later")
        }

        function test_disabledButtonIsGreyAndInert_data() {
            return [
                { tag: "enabled", enabled: true, body: Theme.accent, label: Theme.onAccent, activations: 1 },
                { tag: "disabled", enabled: false, body: Theme.chip, label: Theme.muted, activations: 0 }
            ]
        }

        function test_disabledButtonIsGreyAndInert(data) {
            const button = createTemporaryObject(pushComponent, keyParent,
                                                 { fill: Theme.accent, ink: Theme.onAccent, enabled: data.enabled })
            spy.clear()
            spy.target = button
            spy.signalName = "activated"
            compare(findChild(button, "pressableBody").color, data.body)
            compare(findChild(button, "buttonLabel").color, data.label)
            mouseClick(button)
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(spy.count, data.activations * 2)
        }

        function test_chipReportsACheckedStateOnlyAsAChoice_data() {
            return [
                { tag: "choice, chosen", checkable: true, selected: true, checked: true },
                { tag: "choice, not chosen", checkable: true, selected: false, checked: false },
                { tag: "action", checkable: false, selected: false, checked: false },
                { tag: "action marked selected", checkable: false, selected: true, checked: false }
            ]
        }

        function test_chipReportsACheckedStateOnlyAsAChoice(data) {
            const chip = createTemporaryObject(chipComponent, root,
                                               { checkable: data.checkable, selected: data.selected })
            compare(chip.Accessible.role, Accessible.Button)
            compare(chip.Accessible.checkable, data.checkable)
            compare(chip.Accessible.checked, data.checked)
            spy.clear()
            spy.target = chip
            spy.signalName = "activated"
            mouseClick(chip)
            compare(spy.count, 1)
        }
    }

    FrameTestCase {
        name: "IconAndTiles"
        when: windowShown

        function test_iconKeepsItsSizeInALayout() {
            const row = createTemporaryObject(iconRowComponent, root)
            const icon = findChild(row, "icon")
            compare(icon.width, 18)
            compare(icon.height, 18)
            compare(findChild(row, "free").width, 300 - 18)
        }

        function test_kindNames() {
            compare(IconKind.None, 0)
            compare(IconKind.Check, 19)
            compare(IconKind.Close, 33)
            compare(IconKind.Power, 38)
        }

        function test_tileGeometry_data() {
            return [
                { tag: "40", size: 40, radius: 11, icon: 18, at: 11 },
                { tag: "41", size: 41, radius: 11, icon: 19, at: 11 },
                { tag: "68", size: 68, radius: 19, icon: 31, at: 18.5 }
            ]
        }

        function test_tileGeometry(data) {
            const tile = createTemporaryObject(tileComponent, root, { size: data.size })
            const icon = findChild(tile, "tileIcon")
            compare(tile.radius, data.radius)
            compare(icon.size, data.icon)
            compare(icon.x, data.at)
            compare(icon.y, data.at)
        }

        function test_badgeRefusesIndicesOutsideTheColours_data() {
            return [
                { tag: "first", index: 0, colour: "#d9b36c" },
                { tag: "last", index: 8, colour: "#98a4b5" },
                { tag: "no class", index: -1, colour: "transparent" },
                { tag: "one past", index: 9, colour: "transparent" },
                { tag: "huge", index: 2147483647, colour: "transparent" },
                { tag: "most negative", index: -2147483648, colour: "transparent" }
            ]
        }

        function test_badgeRefusesIndicesOutsideTheColours(data) {
            const badge = createTemporaryObject(badgeComponent, root, { colorIndex: data.index })
            const cover = findChild(badge, "badgeCover")
            verify(Qt.colorEqual(cover.cover, data.colour))
            compare(cover.tint.a > 0, data.colour !== "transparent")
        }

        function test_badgeLabelSize_data() {
            return [ { tag: "63", size: 63, font: 11 }, { tag: "64", size: 64, font: 12 } ]
        }

        function test_badgeLabelSize(data) {
            const badge = createTemporaryObject(badgeComponent, root, { size: data.size })
            compare(findChild(badge, "badgeText").font.pixelSize, data.font)
            compare(badge.height, data.size * 9 / 16)
        }

        function test_classColoursFollowTheAppearance_data() {
            return [
                { tag: "light 0", dark: false, index: 0, colour: "#d9b36c", ink: "#795b28", tint: "#eae1ce" },
                { tag: "dark 0", dark: true, index: 0, colour: "#d9b36c", ink: "#e8d1a7", tint: "#2ed9b36c" },
                { tag: "light none", dark: false, index: -1, colour: "#847b6d", ink: "transparent", tint: "transparent" },
                { tag: "dark none", dark: true, index: -1, colour: "#7a7680", ink: "transparent", tint: "#2e000000" },
                { tag: "dark past", dark: true, index: 9, colour: "transparent", ink: "transparent", tint: "#2e000000" }
            ]
        }

        function test_classColoursFollowTheAppearance(data) {
            Theme.dark = data.dark
            verify(Qt.colorEqual(Theme.classColor(data.index, Theme.dark), data.colour))
            verify(Qt.colorEqual(Theme.classInk(data.index, Theme.dark), data.ink))
            verify(Qt.colorEqual(Theme.classTint(data.index, Theme.dark), data.tint))
            Theme.dark = false
        }
    }

    FrameTestCase {
        name: "TextField"
        when: windowShown

        function makeField(properties) {
            const field = createTemporaryObject(fieldComponent, root, properties || {})
            spy.clear()
            spy.target = field
            spy.signalName = "edited"
            return field
        }

        // A number field of `component`, its owner taking what it hears, with `digits` typed in.
        function typedNumberField(component, digits) {
            const field = createTemporaryObject(component, root)
            field.onEdited.connect(typed => field.text = typed)
            mouseClick(field)
            for (const ch of digits)
                keyClick(ch === "." ? Qt.Key_Period : Qt.Key_0 + Number(ch))
            compare(field.text, digits)
            return field
        }

        function test_placeholderShowsOnlyWhileEmpty() {
            const field = makeField()
            const placeholder = findChild(field, "placeholder")
            verify(placeholder.visible)
            mouseClick(field)
            keyClick(Qt.Key_7)
            verify(!placeholder.visible)
            keyClick(Qt.Key_Backspace)
            verify(placeholder.visible)
        }

        function test_typingRaisesEditedWithTheWholeTextAndReturnAccepts() {
            const field = makeField()
            spy2.clear()
            spy2.target = field
            spy2.signalName = "accepted"
            mouseClick(field)
            keyClick(Qt.Key_9)
            keyClick(Qt.Key_5)
            compare(spy.count, 2)
            compare(spy.signalArguments[1][0], "95")
            keyClick(Qt.Key_Return)
            compare(spy2.count, 1)
            compare(spy2.signalArguments[0][0], "95")
        }

        // A one-line field draws a break as nothing: pasted or typed breaks and tabs become one
        // space each, while a value the owner writes (a stored one) is shown as it is.
        function test_pastedBreaksAndTabsBecomeSpaces_data() {
            return [
                { tag: "break and tab", stored: "", paste: "a\nb\tc", shown: "a b c" },
                { tag: "CR LF break", stored: "", paste: "x\r\ny", shown: "x y" },
                { tag: "lone CR break and separators", stored: "", paste: "1\r2\u20283\u20294",
                  shown: "1 2 3 4" },
                { tag: "break at the ends", stored: "", paste: "\nmid\n", shown: " mid " },
                { tag: "no break", stored: "", paste: "plain", shown: "plain" },
                { tag: "into a stored value with a break", stored: "Line one\nLine two",
                  paste: "\tend", shown: "Line one\nLine two end" },
                { tag: "into the middle", stored: "ab", at: 1, paste: "x\ny", shown: "ax yb", caret: 4 },
                { tag: "10,000 characters", stored: "", paste: "w\n".repeat(5000),
                  shown: "w ".repeat(5000) },
                { tag: "emoji and right-to-left", stored: "", paste: "\u{1F600}\n\u05E9\u05DC\u05D5\u05DD",
                  shown: "\u{1F600} \u05E9\u05DC\u05D5\u05DD" },
                { tag: "quick add's line keeps its breaks, not its tabs", stored: "", paste: "a\nb\tc",
                  shown: "a\nb c", keeps: true }
            ]
        }

        function test_pastedBreaksAndTabsBecomeSpaces(data) {
            const field = makeField({ width: 300, keepsLineBreaks: data.keeps === true })
            field.text = data.stored
            compare(field.shownText, data.stored)
            compare(spy.count, 0)
            field.onEdited.connect(typed => field.text = typed)
            mouseClick(field)
            const input = findChild(field, "textInput")
            input.cursorPosition = data.at ?? data.stored.length
            putOnClipboard(data.paste)
            field.paste()
            compare(field.shownText, data.shown)
            compare(field.text, data.shown)
            compare(spy.signalArguments[spy.count - 1][0], data.shown)
            // No edit ever reports the unmended text.
            for (const args of spy.signalArguments)
                verify(data.keeps === true || data.stored !== "" || !/[\n\t]/.test(args[0]),
                       JSON.stringify(args[0]))
            compare(input.cursorPosition, data.caret ?? data.shown.length)
        }

        // Ctrl+V, the menu's Paste and the field's paste() mend alike, and undo takes the paste
        // back alone, not with the typing before it.
        function test_pasteByKeyAndMenuThenUndo_data() {
            return [
                { tag: "Ctrl+V", how: "key" },
                { tag: "menu", how: "menu" },
                { tag: "paste()", how: "call" },
                { tag: "over a selection", how: "key", select: [1, 2], pasted: "ax y" }
            ]
        }

        function test_pasteByKeyAndMenuThenUndo(data) {
            const field = makeField({ width: 300 })
            field.onEdited.connect(typed => field.text = typed)
            mouseClick(field)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            putOnClipboard("x\ny")
            if (data.select)
                field.setSelectionOffsets(data.select[0], data.select[1])
            if (data.how === "key") {
                keyClick(Qt.Key_V, Qt.ControlModifier)
            } else if (data.how === "menu") {
                field.openMenu()
                const menu = field.contextMenu
                let pasteItem = null
                for (let i = 0; i < menu.count; ++i) {
                    if (menu.itemAt(i).text === "Paste")
                        pasteItem = menu.itemAt(i)
                }
                pasteItem.triggered()
                menu.close()
            } else {
                field.paste()
            }
            const pasted = data.pasted ?? "abx y"
            compare(field.text, pasted)
            field.undo()
            compare(field.shownText, "ab")
            field.redo()
            compare(field.shownText, pasted)
        }

        // An owner that cuts an edit to its limit (a grade letter of 6 units) writes the cut text
        // back while the edit is reported: one undo takes back the edit and the cut together,
        // redo brings the cut text again, and the owner hears each.
        function test_anEditTheOwnerCutsIsUndoneWhole_data() {
            return [
                { tag: "paste()", typed: "k ", paste: "abcdefgh", how: "call", shown: "k abcd" },
                { tag: "Ctrl+V over a selection", typed: "k xy", select: [2, 4], paste: "abcdefgh",
                  how: "key", shown: "k abcd", before: "k xy" },
                { tag: "the menu's Paste, then its Undo", typed: "k ", paste: "abcdefgh", how: "menu",
                  shown: "k abcd" },
                { tag: "a key past the limit", typed: "abcde", paste: "fg", how: "key", shown: "abcdef" },
                { tag: "quick add's line, a break kept", typed: "k ", paste: "a\r\ncdefgh", how: "key",
                  shown: "k a\r\nc", displayed: "k a c", keeps: true }
            ]
        }

        function test_anEditTheOwnerCutsIsUndoneWhole(data) {
            const field = makeField({ width: 300, keepsLineBreaks: data.keeps === true })
            field.onEdited.connect(typed => field.text = typed.slice(0, 6))
            const input = findChild(field, "textInput")
            mouseClick(field)
            for (const ch of data.typed)
                keyClick(ch === " " ? Qt.Key_Space : Qt.Key_A + ch.charCodeAt(0) - 97)
            const before = data.before ?? data.typed
            compare(field.text, before)
            if (data.select)
                field.setSelectionOffsets(data.select[0], data.select[1])
            if (data.paste)
                putOnClipboard(data.paste)
            if (data.how === "key") {
                keyClick(Qt.Key_V, Qt.ControlModifier)
            } else if (data.how === "menu") {
                chooseFromMenu(field, "Paste")
            } else {
                field.paste()
            }
            compare(field.text, data.shown)
            compare(field.shownText, data.shown)
            compare(input.text, data.displayed ?? data.shown)
            const step = (entry, keys) => {
                if (data.how !== "menu")
                    return keyClick(Qt.Key_Z, keys)
                chooseFromMenu(field, entry)
            }
            step("Undo", Qt.ControlModifier)
            compare(field.shownText, before)
            compare(input.text, before)
            compare(spy.signalArguments[spy.count - 1][0], before)
            step("Redo", Qt.ControlModifier | Qt.ShiftModifier)
            compare(field.shownText, data.shown)
            compare(spy.signalArguments[spy.count - 1][0], data.shown)
        }

        // A Windows line end kept for quick add shows as one space, and the edits around it keep
        // it whole in what the owner reads.
        function test_aKeptWindowsLineEndShowsAsOneSpace_data() {
            return [
                { tag: "pasted", paste: "Read chapter 3\r\nfinish lab", shown: "Read chapter 3 finish lab" },
                { tag: "typed after", paste: "Read chapter 3\r\nfinish lab", key: Qt.Key_X,
                  held: "Read chapter 3\r\nfinish labx", shown: "Read chapter 3 finish labx" },
                { tag: "typed before it", paste: "Read chapter 3\r\nfinish lab", at: 14, key: Qt.Key_X,
                  held: "Read chapter 3x\r\nfinish lab", shown: "Read chapter 3x finish lab" },
                { tag: "deleted", paste: "ab\r\ncd", at: 3, key: Qt.Key_Backspace, held: "abcd", shown: "abcd" },
                { tag: "two of them and an old one", paste: "a\r\n\r\nb\rc", shown: "a  b c" }
            ]
        }

        function test_aKeptWindowsLineEndShowsAsOneSpace(data) {
            const field = makeField({ width: 400, keepsLineBreaks: true })
            field.onEdited.connect(typed => field.text = typed)
            const input = findChild(field, "textInput")
            mouseClick(field)
            putOnClipboard(data.paste)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            if (data.key) {
                if (data.at !== undefined)
                    input.cursorPosition = data.at
                keyClick(data.key)
            }
            compare(input.text, data.shown)
            compare(field.shownText, data.held ?? data.paste)
            compare(field.text, data.held ?? data.paste)
        }

        // A paste the field's validator refuses leaves the field as it was, selection included,
        // whichever way it comes; one it accepts replaces the selection.
        function test_aRefusedPasteLeavesANumberFieldAsItWas_data() {
            return [
                { tag: "letters over the whole score", component: scoreFieldComponent, typed: "42",
                  select: [0, 2], paste: "abc", shown: "42" },
                { tag: "letters at the caret", component: scoreFieldComponent, typed: "42",
                  paste: "x", shown: "42" },
                { tag: "a second point", component: scoreFieldComponent, typed: "4.2",
                  select: [2, 3], paste: "1.5", shown: "4.2" },
                { tag: "a score over a score", component: scoreFieldComponent, typed: "4.2",
                  select: [0, 3], paste: "5.1", shown: "5.1", edited: true },
                { tag: "a break between digits", component: minutesFieldComponent, typed: "25",
                  select: [0, 2], paste: "3\n0", shown: "25" },
                { tag: "minutes by Ctrl+V", component: minutesFieldComponent, typed: "25",
                  select: [0, 2], paste: "ten", shown: "25", how: "key" },
                { tag: "minutes by the menu", component: minutesFieldComponent, typed: "25",
                  select: [0, 2], paste: "ten", shown: "25", how: "menu" },
                { tag: "minutes over minutes", component: minutesFieldComponent, typed: "25",
                  select: [0, 2], paste: "50", shown: "50", how: "key", edited: true }
            ]
        }

        function test_aRefusedPasteLeavesANumberFieldAsItWas(data) {
            const field = typedNumberField(data.component, data.typed)
            const select = data.select ?? [data.typed.length, data.typed.length]
            field.setSelectionOffsets(select[0], select[1])
            spy.clear()
            spy.target = field
            spy.signalName = "edited"
            putOnClipboard(data.paste)
            if (data.how === "key") {
                keyClick(Qt.Key_V, Qt.ControlModifier)
            } else if (data.how === "menu") {
                chooseFromMenu(field, "Paste")
            } else {
                field.paste()
            }
            compare(field.shownText, data.shown)
            compare(field.text, data.shown)
            if (data.edited === true) {
                compare(spy.signalArguments[spy.count - 1][0], data.shown)
            } else {
                // Nothing reached the owner, not even an empty field for a moment.
                compare(spy.count, 0)
                const input = findChild(field, "textInput")
                compare([input.selectionStart, input.selectionEnd], select)
            }
        }

        // A screen reader's edit of a number field is taken as typing would take it: a deletion,
        // or a number in place of one, is done and answered true; a text the validator refuses
        // is answered false and leaves the field as it was.
        function test_aScreenReadersEditOfANumberField_data() {
            return [
                { tag: "the whole score deleted", component: scoreFieldComponent, typed: "92.5",
                  from: 0, to: 4, put: "", shown: "", done: true },
                { tag: "a digit deleted", component: scoreFieldComponent, typed: "92.5",
                  from: 1, to: 2, put: "", shown: "9.5", done: true },
                { tag: "the point deleted", component: scoreFieldComponent, typed: "92.5",
                  from: 2, to: 3, put: "", shown: "925", done: true },
                { tag: "the minutes deleted", component: minutesFieldComponent, typed: "25",
                  from: 0, to: 2, put: "", shown: "", done: true },
                { tag: "a number over the score", component: scoreFieldComponent, typed: "92.5",
                  from: 0, to: 4, put: "80", shown: "80", done: true },
                { tag: "letters over the score", component: scoreFieldComponent, typed: "92.5",
                  from: 0, to: 4, put: "eighty", shown: "92.5", done: false },
                { tag: "a second point", component: scoreFieldComponent, typed: "92.5",
                  from: 4, to: 4, put: ".", shown: "92.5", done: false }
            ]
        }

        function test_aScreenReadersEditOfANumberField(data) {
            const field = typedNumberField(data.component, data.typed)
            spy.clear(); spy.target = field; spy.signalName = "edited"
            const input = findChild(field, "textInput")
            compare(input.assistiveReplace(data.from, data.to, data.put), data.done)
            compare(input.text, data.shown)
            compare(field.text, data.shown)
            if (data.done)
                compare(spy.signalArguments[spy.count - 1][0], data.shown)
            else
                compare(spy.count, 0)
        }

        // A paste, or a screen reader's replacement, over a selection reaches the owner as one
        // edit, the text it leaves: never first the text with the selection taken out, which an
        // owner storing each edit would store (an emptied minimum read as 0) while it refuses
        // the paste after it. Undo takes the paste back in one step still.
        function test_aPasteOverASelectionIsOneEdit_data() {
            return [
                { tag: "Ctrl+V over all", stored: "87", select: [0, 2], paste: "120", how: "key",
                  shown: "120" },
                { tag: "the menu's Paste over all", stored: "87", select: [0, 2], paste: "120",
                  how: "menu", shown: "120" },
                { tag: "paste() over a part", stored: "87", select: [1, 2], paste: "5", how: "call",
                  shown: "85" },
                { tag: "a screen reader's text over all", stored: "87", from: 0, to: -1, paste: "120",
                  how: "reader", shown: "120" },
                { tag: "a screen reader's text over a part", stored: "87", from: 0, to: 1, paste: "9",
                  how: "reader", shown: "97" },
                { tag: "a paste beginning as the selection did", stored: "B+", select: [0, 2],
                  paste: "B-", how: "key", shown: "B-" },
                { tag: "a number field", component: scoreFieldComponent, stored: "4.2", select: [0, 3],
                  paste: "5.1", how: "key", shown: "5.1" },
                { tag: "a number field, a screen reader", component: scoreFieldComponent, stored: "4.2",
                  from: 0, to: -1, paste: "80", how: "reader", shown: "80" },
                { tag: "a break made a space", stored: "ab", select: [0, 2], paste: "x\ny", how: "key",
                  shown: "x y" },
                { tag: "a kept break, the paste's own", keeps: true, stored: "a\r\nb", select: [0, 3],
                  paste: "a\nc", how: "key", shown: "a\nc", displayed: "a c" },
                { tag: "cut to the limit", limit: 4, stored: "abcd", select: [1, 3], paste: "xyz",
                  how: "key", shown: "axyd" }
            ]
        }

        function test_aPasteOverASelectionIsOneEdit(data) {
            const field = createTemporaryObject(data.component ?? fieldComponent, root,
                                                { width: 300, keepsLineBreaks: data.keeps === true,
                                                  maximumLength: data.limit ?? 0 })
            field.text = data.stored
            field.onEdited.connect(typed => field.text = typed)
            const input = findChild(field, "textInput")
            field.focusInput()
            if (data.select)
                field.setSelectionOffsets(data.select[0], data.select[1])
            spy.clear(); spy.target = field; spy.signalName = "edited"
            putOnClipboard(data.paste)
            if (data.how === "key") {
                keyClick(Qt.Key_V, Qt.ControlModifier)
            } else if (data.how === "menu") {
                chooseFromMenu(field, "Paste")
            } else if (data.how === "reader") {
                verify(input.assistiveReplace(data.from, data.to, data.paste))
            } else {
                field.paste()
            }
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.shown)
            compare(field.text, data.shown)
            compare(field.shownText, data.shown)
            compare(input.text, data.displayed ?? data.shown)
            field.undo()
            compare(field.shownText, data.stored)
            compare(spy.count, 2)
            compare(spy.signalArguments[1][0], data.stored)
        }

        function test_ownerWritesLeaveTheCaretUnlessTheTextDiffers() {
            const field = makeField({ width: 200 })
            const input = findChild(field, "textInput")
            mouseClick(field)
            for (const key of [Qt.Key_A, Qt.Key_B, Qt.Key_C]) keyClick(key)
            keyClick(Qt.Key_Left)
            compare(input.cursorPosition, 2)
            field.text = "abc"
            compare(input.cursorPosition, 2)
            field.text = "xyz12"
            compare(field.shownText, "xyz12")
            compare(spy.count, 3)  // the owner's writes are not edits
        }

        // A long text the owner gives a field shows from its start, whichever way it runs.
        function test_anOwnersTextShowsFromItsStart_data() {
            return [
                { tag: "left to right", text: "What the professor said about the midterm and the lab" },
                { tag: "right to left", text: "\u05de\u05d4 \u05d0\u05de\u05e8 \u05d4\u05de\u05e8\u05e6\u05d4 \u05e2\u05dc \u05d4\u05de\u05d1\u05d7\u05df \u05d5\u05e2\u05dc \u05d4\u05de\u05e2\u05d1\u05d3\u05d4" }
            ]
        }

        function test_anOwnersTextShowsFromItsStart(data) {
            const field = makeField({ width: 100 })
            field.text = data.text
            const input = findChild(field, "textInput")
            const start = input.positionToRectangle(0).x + input.x
            verify(start >= -0.5 && start <= field.innerWidth + 0.5, "the first letter at " + start)
            // The keyboard finds the caret at the end, in view.
            field.focusInput()
            keyClick(Qt.Key_X)
            compare(field.shownText, data.text + "x")
            const caret = input.cursorRectangle.x + input.x
            verify(caret >= -0.5 && caret <= field.innerWidth + 0.5, "the caret at " + caret)
        }

        function test_clearEmptiesAnInputWhoseOwnerKeepsNoDraft() {
            // The owner's text stays empty throughout, so only clear() can empty the input.
            const field = makeField()
            mouseClick(field)
            for (const key of [Qt.Key_S, Qt.Key_T]) keyClick(key)
            compare(field.shownText, "st")
            compare(field.text, "")
            field.clear()
            compare(field.shownText, "")
            verify(findChild(field, "placeholder").visible)
            compare(spy.signalArguments[spy.count - 1][0], "")
            keyClick(Qt.Key_X)
            compare(field.shownText, "x")
        }

        function test_disabledFieldIgnoresClicksAndMenu() {
            const field = makeField({ enabled: false })
            mouseClick(field)
            verify(!field.inputFocused)
            field.openMenu()
            verify(field.contextMenu === null || !field.contextMenu.visible)
            compare(findChild(field, "boxLayer").opacity, 0.55)
            field.enabled = true
            field.openMenu()
            verify(field.contextMenu.visible)
            field.contextMenu.close()
        }

        function test_flatFieldHasNoBox() {
            const field = makeField({ flat: true })
            const box = findChild(field, "fieldBox")
            mouseMove(field, 10, 10)
            compare(box.border.width, 0)
            compare(box.color.a, 0)
            mouseClick(field)
            verify(field.inputFocused)
            compare(box.border.width, 0)
        }

        function test_longTextScrollsToKeepTheCaretVisible() {
            const field = makeField()
            const input = findChild(field, "textInput")
            mouseClick(field)
            for (let i = 0; i < 30; ++i) keyClick(Qt.Key_W)
            const caretInRegion = input.x + input.cursorRectangle.x
            verify(caretInRegion <= field.innerWidth - 1, caretInRegion)
            verify(caretInRegion >= field.innerWidth - 12, caretInRegion)
            keyClick(Qt.Key_Home)
            compare(input.x, 0)
        }

        function test_menuEntriesFollowSelectionAndText_data() {
            return [
                { tag: "empty", text: "", select: false, cut: false, selectAll: false },
                { tag: "text", text: "Room", select: false, cut: false, selectAll: true },
                { tag: "selection", text: "Room", select: true, cut: true, selectAll: true }
            ]
        }

        function test_menuEntriesFollowSelectionAndText(data) {
            const field = makeField({ text: data.text, width: 200 })
            if (data.select) field.selectAll()
            compare(field.contextMenu, null)
            field.openMenu()
            const textMenu = field.contextMenu
            const entries = {}
            for (let i = 0; i < textMenu.count; ++i) {
                const item = textMenu.itemAt(i)
                if (item.text) entries[item.text] = item.enabled
            }
            compare(Object.keys(entries), ["Undo", "Redo", "Cut", "Copy", "Paste", "Select All"])
            compare(entries["Undo"], true)
            compare(entries["Redo"], true)
            compare(entries["Paste"], true)
            compare(entries["Cut"], data.cut)
            compare(entries["Copy"], data.cut)
            compare(entries["Select All"], data.selectAll)
            textMenu.close()
        }

        function test_cutAndUndoAreEdits() {
            const field = makeField({ width: 200 })
            mouseClick(field)
            for (const key of [Qt.Key_A, Qt.Key_B]) keyClick(key)
            field.selectAll()
            field.cut()
            compare(field.shownText, "")
            field.undo()
            compare(field.shownText, "ab")
            compare(spy.signalArguments[spy.count - 1][0], "ab")
            compare(spy.count, 4)
        }
    }

    FrameTestCase {
        name: "TextAreaAndLabeledField"
        when: windowShown

        // A control with a limit shows what it kept, also where the cut leaves the text as it was
        // (a key or a paste past a full limit); one undo takes back the last edit that showed,
        // and redo brings it again.
        function test_aLimitedControlShowsWhatItsOwnerKeeps_data() {
            return [
                { tag: "a letter's key past its limit", make: limitedFieldComponent, paste: "abcdef", keys: "g",
                  kept: "abcdef" },
                { tag: "a letter's paste past its full limit", make: limitedFieldComponent, paste: "abcdef",
                  more: "xy", kept: "abcdef" },
                { tag: "a paste over the limit, a pair kept whole", make: limitedFieldComponent, limit: 4,
                  paste: "ab\uD83D\uDE00c", kept: "ab\uD83D\uDE00" },
                { tag: "a line that keeps its breaks", make: limitedFieldComponent, keeps: true, paste: "abc",
                  keys: "defg", kept: "abcdef" },
                { tag: "an area's key past its limit", make: limitedAreaComponent, paste: "abcdef", keys: "g",
                  kept: "abcdef" },
                { tag: "an area's keys past its limit after typing", make: limitedAreaComponent, paste: "abc",
                  keys: "defgh", kept: "abcdef" },
                { tag: "an area's Return past its limit", make: limitedAreaComponent, paste: "abcdef", enter: true,
                  kept: "abcdef" },
                { tag: "an area's paste past a long limit", make: limitedAreaComponent, limit: 1000,
                  paste: "n".repeat(999), more: "xyz", kept: "n".repeat(999) + "x" }
            ]
        }

        function test_aLimitedControlShowsWhatItsOwnerKeeps(data) {
            const owner = createTemporaryObject(data.make, root, { limit: data.limit ?? 6, keeps: data.keeps === true })
            const control = findChild(owner, "control")
            const input = findChild(control, "textInput")
            control.focusInput()
            putOnClipboard(data.paste)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            const first = owner.draft
            compare(first, root.keptUnits(data.paste, owner.limit))
            for (const ch of data.keys ?? "")
                keyClick(Qt.Key_A + ch.charCodeAt(0) - 97)
            if (data.enter)
                keyClick(Qt.Key_Return)
            if (data.more) {
                putOnClipboard(data.more)
                keyClick(Qt.Key_V, Qt.ControlModifier)
            }
            compare(owner.draft, data.kept)
            compare(control.shownText, data.kept)
            compare(input.text, data.kept)
            compare(input.cursorPosition, data.kept.length)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            verify(input.text !== data.kept, "an undo that changes nothing shown")
            compare(root.keptUnits(input.text, owner.limit), input.text)
            compare(owner.draft, input.text)
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(input.text, data.kept)
            compare(owner.draft, data.kept)
        }

        // What an edit puts in past the limit is cut from what it put in, never from what was
        // there, wherever it lands: one of which nothing fits changes nothing (no step to undo,
        // nothing heard, a screen reader told false), and the cut never splits a pair.
        function test_anEditPastTheLimitKeepsWhatWasThere_data() {
            const pair = "\uD83D\uDE00"
            return [
                { tag: "a field's paste at the start", make: limitedFieldComponent, start: "abcdef", at: 0,
                  put: "xy", kept: "abcdef" },
                { tag: "a field's paste in the middle, in part", make: limitedFieldComponent, start: "abcd",
                  at: 2, put: "xyz", kept: "abxycd" },
                { tag: "a field's key at the start", make: limitedFieldComponent, start: "abcdef", at: 0,
                  put: "x", kept: "abcdef", how: "key" },
                { tag: "a field's menu paste, a pair whole", make: limitedFieldComponent, limit: 4, start: "ab",
                  at: 0, put: pair + pair, kept: pair + "ab", how: "menu" },
                { tag: "a screen reader's insert into a field", make: limitedFieldComponent, start: "abcdef",
                  at: 0, put: "xy", kept: "abcdef", how: "reader" },
                { tag: "a screen reader's insert into a field, in part", make: limitedFieldComponent,
                  start: "abcd", at: 0, put: "xyz", kept: "xyabcd", how: "reader" },
                { tag: "an area's paste at the start", make: limitedAreaComponent, limit: 10,
                  start: "END-OF-IT!", at: 0, put: "iiiii", kept: "END-OF-IT!" },
                { tag: "an area's paste at the start, in part", make: limitedAreaComponent, limit: 10,
                  start: "END-OF-", at: 0, put: "iiiii", kept: "iiiEND-OF-" },
                { tag: "an area's menu paste, pairs counted once", make: limitedAreaComponent, limit: 5,
                  start: "abcd", at: 1, put: pair + pair, kept: "a" + pair + "bcd", how: "menu" },
                { tag: "a screen reader's insert into an area", make: limitedAreaComponent, limit: 10,
                  start: "END-OF-IT!", at: 0, put: "iiiii", kept: "END-OF-IT!", how: "reader" },
                { tag: "a screen reader's insert into an area, in part", make: limitedAreaComponent,
                  limit: 10, start: "END-OF-", at: 3, put: "iiiii", kept: "ENDiii-OF-", how: "reader" }
            ]
        }

        function test_anEditPastTheLimitKeepsWhatWasThere(data) {
            const owner = createTemporaryObject(data.make, root, { limit: data.limit ?? 6 })
            const control = findChild(owner, "control")
            const input = findChild(control, "textInput")
            control.focusInput()
            putOnClipboard(data.start)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(owner.draft, data.start)
            input.cursorPosition = data.at
            spy.clear(); spy.target = control; spy.signalName = "edited"
            const changed = data.kept !== data.start
            if (data.how === "reader") {
                compare(input.assistiveReplace(data.at, data.at, data.put), changed)
            } else if (data.how === "key") {
                keyClick(Qt.Key_A + data.put.charCodeAt(0) - 97)
            } else {
                putOnClipboard(data.put)
                if (data.how === "menu") {
                    chooseFromMenu(control, "Paste")
                } else {
                    keyClick(Qt.Key_V, Qt.ControlModifier)
                }
            }
            compare(input.text, data.kept)
            compare(owner.draft, data.kept)
            compare(spy.count, changed ? 1 : 0)
            compare(input.cursorPosition, data.at + data.kept.length - data.start.length)
            // One undo takes back the edit, or where it changed nothing, the text before it.
            control.undo()
            compare(input.text, changed ? data.start : "")
            compare(owner.draft, input.text)
        }

        // Page Down moves the caret a page down and the view with it, Page Up back; Shift
        // extends the selection. A text shown in parts stays in parts.
        function test_pageKeysMoveTheCaretAndTheViewAPage_data() {
            return [
                { tag: "a short text", lines: 60 },
                { tag: "a text shown in parts", lines: 3000, parts: true }
            ]
        }

        function test_pageKeysMoveTheCaretAndTheViewAPage(data) {
            let text = ""
            for (let i = 0; i < data.lines; ++i) text += "Line " + i + " of the handout.\n"
            const area = createTemporaryObject(areaComponent, root, { text: text, height: 200 })
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            area.focusInput()
            input.cursorPosition = 0
            compare(area.partial, data.parts === true)
            const shown = input.length
            keyClick(Qt.Key_PageDown)
            const page = input.cursorRectangle.y
            verify(page >= view.height - input.cursorRectangle.height && page <= view.height + input.cursorRectangle.height, page)
            // The caret keeps its column and its place in the view.
            compare(input.text[input.cursorPosition - 1], "\n")
            compare(view.contentY, page)
            verify(!input.selectedText.length)
            const from = input.cursorPosition
            keyClick(Qt.Key_PageDown, Qt.ShiftModifier)
            compare(input.selectionStart, from)
            verify(input.selectionEnd > from)
            compare(input.cursorPosition, input.selectionEnd)
            compare(input.cursorRectangle.y - view.contentY, 0)
            keyClick(Qt.Key_PageUp)
            keyClick(Qt.Key_PageUp)
            compare(input.cursorPosition, 0)
            compare(view.contentY, 0)
            compare(area.partial, data.parts === true)
            if (data.parts)
                verify(input.length < text.length)
            else
                compare(input.length, shown)
        }

        function test_areaKeepsTheCaretAboveTheBottomEdge() {
            const area = createTemporaryObject(areaComponent, root)
            mouseClick(area)
            for (let i = 0; i < 12; ++i) { keyClick(Qt.Key_Q); keyClick(Qt.Key_Return) }
            const input = findChild(area, "textInput")
            const visible = area.height - 24
            const caretTop = input.cursorRectangle.y + area.viewOffset
            // 20 px above the bottom edge, unless that would scroll past the end of the text.
            compare(area.viewOffset, Math.max(visible - input.implicitHeight, visible - input.cursorRectangle.y - 20))
            verify(caretTop >= 0 && caretTop + input.cursorRectangle.height <= visible, caretTop)
            verify(area.viewOffset < 0)
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            compare(area.viewOffset, 0)
        }

        // The cap counts characters: a pair of surrogates is one, and a cut never splits it.
        function test_areaCapsItsTextAtACharacterBoundary_data() {
            return [
                { tag: "under the cap", typed: "abc", kept: "abc" },
                { tag: "plain text over it", typed: "abcdefg", kept: "abcde" },
                { tag: "pairs count once", typed: "\uD83D\uDE00\uD83D\uDE00\uD83D\uDE00\uD83D\uDE00\uD83D\uDE00", kept: "\uD83D\uDE00\uD83D\uDE00\uD83D\uDE00\uD83D\uDE00\uD83D\uDE00" },
                { tag: "cut after a pair", typed: "abcd\uD83D\uDE00\uD83D\uDE00", kept: "abcd\uD83D\uDE00" },
                { tag: "no cap", typed: "abcdefg", kept: "abcdefg", unlimited: true }
            ]
        }

        function test_areaCapsItsTextAtACharacterBoundary(data) {
            const area = createTemporaryObject(areaComponent, root, { maximumLength: data.unlimited ? 0 : 5 })
            spy.clear(); spy.target = area; spy.signalName = "edited"
            const input = findChild(area, "textInput")
            input.insert(0, data.typed)
            compare(area.shownText, data.kept)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], data.kept)
        }

        // A stored text over the limit (from another device or an older planner) is the owner's:
        // made with it or given it later, the input shows it whole, and an edit may shorten it but
        // not grow it.
        function test_storedTextOverTheLimitShowsWhole_data() {
            return [
                { tag: "area made with it", area: true, made: true },
                { tag: "area given it", area: true },
                { tag: "field made with it", made: true },
                { tag: "field given it" }
            ]
        }

        function test_storedTextOverTheLimitShowsWhole(data) {
            const stored = "n".repeat(1190) + " the end, OK!"
            const component = data.area ? areaComponent : wideFieldComponent
            const control = data.made
                ? createTemporaryObject(component, root, { maximumLength: 1000, text: stored })
                : createTemporaryObject(component, root, { maximumLength: 1000 })
            if (!data.made)
                control.text = stored
            control.onEdited.connect(typed => control.text = typed)
            spy.clear(); spy.target = control; spy.signalName = "edited"
            compare(control.shownText, stored)
            compare(spy.count, 0)
            const input = findChild(control, "textInput")
            control.focusInput()
            input.cursorPosition = stored.length
            keyClick(Qt.Key_Backspace)
            compare(control.text, stored.slice(0, -1))
            keyClick(Qt.Key_X)
            compare(control.text, stored.slice(0, -1))
            compare(control.shownText, stored.slice(0, -1))
        }

        function longText() {
            let text = ""
            for (let i = 0; text.length < 60000; ++i) text += "Week " + i + ": reading, chapters " + i + " and " + (i + 1) + ".\n"
            return text
        }

        // A big paste is shown a part at a time (the rest as the view nears it, all of it once a
        // key edits), while the owner hears the whole text at once.
        // A text the owner gives opens at its start, the caret where Qt puts it for any text, the
        // view at the top: a long one as a short one.
        function test_areaOpensAnOwnersTextAtItsStart_data() {
            return [
                { tag: "a short text", lines: 40 },
                { tag: "a long text held in a window", lines: 3000, windowed: true },
                { tag: "a long single line", line: 60000, windowed: true },
                // A sheet made with its text already there (the handout's text step after Back).
                { tag: "a short text given as the area is made", lines: 40, made: true },
                { tag: "a long text given as the area is made", lines: 3000, windowed: true, made: true }
            ]
        }

        function test_areaOpensAnOwnersTextAtItsStart(data) {
            let text = ""
            if (data.line)
                while (text.length < data.line) text += "thermodynamics reading chapter "
            else
                for (let i = 0; i < data.lines; ++i) text += "Line " + i + " of the handout.\n"
            const area = createTemporaryObject(areaComponent, root,
                                               data.made ? { height: 200, text: text } : { height: 200 })
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            if (!data.made)
                area.text = text
            // A long text comes in parts once the area has laid it out; a short one stays whole.
            if (data.windowed)
                tryCompare(area, "partial", true)
            wait(50)
            compare(area.partial, data.windowed === true)
            compare(input.cursorPosition, 0)
            compare(view.contentY, 0)
            // Reached by Tab, the caret is in sight at the start.
            area.focusInput()
            wait(50)
            compare(input.cursorPosition, 0)
            compare(view.contentY, 0)
        }

        // A text in parts has its scroll bar measure the whole text, its share and its place, and
        // moving it shows that place of the whole, the caret left where it was; a short text keeps
        // the view's own bar.
        // Once its lines are measured, the whole text's bar is the view's share of the text's
        // laid-out height and the view's place in it, however unevenly its parts fill their lines
        // (short lines, then one long wrapped paragraph, then short lines again); an edit that
        // changes the height and another width are measured anew (only about the edit: the
        // text's heights test counts what an edit leaves to measure).
        function test_areaScrollBarMeasuresUnevenParts() {
            let text = ""
            for (let i = 0; text.length < 30000; ++i) text += "Line " + i + "\n"
            while (text.length < 60000) text += "thermodynamics reading chapter "
            text += "\n"
            for (let i = 0; text.length < 90000; ++i) text += "Line " + i + "\n"
            const area = createTemporaryObject(areaComponent, root, { width: 400, height: 200 })
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            const win = findChild(area, "textWindow")
            const bar = findChild(area, "wholeScrollBar")
            const whole = createTemporaryObject(laidOutComponent, root, { visible: false })
            const line = input.positionToRectangle(0).height
            area.text = text
            const check = (name) => {
                whole.width = input.width
                whole.font = input.font
                whole.text = win.whole()
                tryVerify(() => win.measured, 10000, name)
                wait(0)
                const height = whole.implicitHeight
                verify(Math.abs(view.height / bar.size - height) < line, JSON.stringify([name, view.height / bar.size, height]))
                // Top, middle and end: where the bar says is where the view shows.
                for (const to of [0, 0.5, 1 - bar.size]) {
                    bar.position = to
                    const shown = () => whole.positionToRectangle(win.offset + input.positionAt(0, view.contentY + 1)).y
                    tryVerify(() => Math.abs(shown() - to * height) < 1.5 * line, 5000,
                              JSON.stringify([name, to, shown(), to * height]))
                    verify(Math.abs(bar.position - to) * height < line, JSON.stringify([name, to, bar.position]))
                }
            }
            check("as given")
            // Lines typed at the end.
            mouseClick(area)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            for (let i = 0; i < 30; ++i) keyClick(Qt.Key_Return)
            check("lines typed")
            area.width = 300
            check("narrower")
        }

        function test_areaScrollBarMeasuresTheWholeText() {
            let text = ""
            for (let i = 0; text.length < 200000; ++i) text += "Line " + i + " of the handout.\n"
            const lines = text.split("\n").length - 1
            const area = createTemporaryObject(areaComponent, root, { width: 400, height: 200 })
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            const win = findChild(area, "textWindow")
            const bar = findChild(area, "wholeScrollBar")
            area.text = text
            tryVerify(() => area.partial)
            verify(bar.visible)
            verify(!findChild(area, "areaScrollBar").visible)
            // One row a line: the whole is `lines` rows. Its lines differ by a few digits, a fifth
            // of a line at most, so the window's height per character stands for all within that.
            const whole = lines * input.positionToRectangle(0).height
            const ratio = bar.size / (view.height / whole)
            verify(ratio > 0.8 && ratio < 1.25, ratio)
            verify(bar.size < 0.01, bar.size)
            compare(bar.position, 0)
            const firstLine = () => {
                const at = win.offset + input.positionAt(0, view.contentY + 1)
                return Number(text.slice(text.lastIndexOf("\n", at - 1) + 1).match(/^Line (\d+)/)[1])
            }
            mouseClick(area)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            tryVerify(() => Math.abs(bar.position - (1 - bar.size)) < 0.001, 5000, String(bar.position))
            compare(area.caretAt(), text.length)
            // Moved by a call and by dragging its handle: the view shows that place of the whole.
            for (const dragged of [false, true]) {
                let to = 0.5
                if (!dragged) {
                    bar.position = to
                } else {
                    // The handle is drawn no smaller than its least size, so a quarter of the
                    // track moves it by a little more than a quarter of the whole.
                    const y = (bar.visualPosition + bar.visualSize / 2) * bar.height
                    to = bar.position - (1 - bar.size) / (1 - bar.visualSize) / 4
                    mousePress(bar, bar.width / 2, y)
                    mouseMove(bar, bar.width / 2, y - bar.height / 8)
                    mouseMove(bar, bar.width / 2, y - bar.height / 4)
                    mouseRelease(bar, bar.width / 2, y - bar.height / 4)
                }
                tryVerify(() => Math.abs(firstLine() / lines - to) < 0.02, 5000,
                          JSON.stringify([to, firstLine()]))
                verify(Math.abs(bar.position - to) < 0.02, JSON.stringify([to, bar.position]))
                verify(input.length <= 40000, input.length)
                verify(win.moreAbove && win.moreBelow)
                compare(area.caretAt(), text.length)
            }
            // The next key acts at the caret, the window brought back to it.
            keyClick(Qt.Key_Left)
            compare(area.caretAt(), text.length - 1)
            verify(!win.moreBelow)

            const small = createTemporaryObject(areaComponent, root, { width: 400, height: 200 })
            small.text = text.slice(0, 2000)
            const own = findChild(small, "areaScrollBar")
            tryVerify(() => own.visible)
            const shortView = findChild(small, "areaView")
            verify(own.visible)
            verify(!findChild(small, "wholeScrollBar").visible)
            compare(own.size, shortView.height / shortView.contentHeight)
        }

        function test_areaShowsALongPasteInParts() {
            const area = createTemporaryObject(areaComponent, root, { text: "Start: " })
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            const big = longText()
            linesSource.text = big
            linesSource.selectAll()
            linesSource.copy()
            spy.clear(); spy.target = area; spy.signalName = "edited"
            mouseClick(area)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "Start: " + big)
            verify(area.partial)
            const first = input.length
            verify(first > 0 && first < big.length / 4, first)
            // The owner's text coming back is what is held: nothing is laid out again.
            area.text = "Start: " + big
            compare(input.length, first)
            // All selected and copied takes in what waits too, by key, the menu or a call, and
            // still in parts; a stretch selected inside what is shown copies just itself.
            const copies = [["key", Qt.Key_C, "Start: " + big], ["menu", "menu", "Start: " + big],
                            ["call", Qt.Key_C, "Start: " + big], [[2, 9], Qt.Key_C, "art: We"],
                            [[2, 9], "menu", "art: We"]]
            for (const [select, how, copied] of copies) {
                if (select === "key") {
                    keyClick(Qt.Key_A, Qt.ControlModifier)
                } else if (select === "call") {
                    area.selectAll()
                } else if (select === "menu") {
                    chooseFromMenu(area, "Select All")
                } else {
                    area.setSelectionOffsets(select[0], select[1])
                }
                if (how === "menu") {
                    chooseFromMenu(area, "Copy")
                    area.focusInput()
                } else {
                    keyClick(how, Qt.ControlModifier)
                }
                linesSource.text = ""
                linesSource.paste()
                compare(linesSource.text, copied)
                verify(area.partial, JSON.stringify([select, how, input.length]))
            }
            // A key acts where the caret is, and the rest still waits.
            area.setSelectionOffsets(0, 0)
            view.contentY = 0
            verify(input.length > first)
            verify(area.partial)
            keyClick(Qt.Key_X)
            verify(area.partial)
            compare(spy.signalArguments[spy.count - 1][0], "xStart: " + big)
            compare(input.cursorPosition, 1)
        }

        // Everything selected while parts wait stays selected as the next part comes in, so a
        // key or the menu's Cut acts on all of it.
        function test_areaActsOnAllOfATextSelectedWhole_data() {
            return [
                { tag: "Delete", key: Qt.Key_Delete, after: "" },
                { tag: "typed over", key: Qt.Key_Q, after: "q" },
                { tag: "Ctrl+X", key: Qt.Key_X, modifiers: Qt.ControlModifier, after: "", cut: true },
                { tag: "Ctrl+End moves, leaving it all", key: Qt.Key_End, modifiers: Qt.ControlModifier,
                  whole: true },
                { tag: "the menu's Cut", after: "", cut: true }
            ]
        }

        function test_areaActsOnAllOfATextSelectedWhole(data) {
            const area = createTemporaryObject(areaComponent, root)
            area.onEdited.connect(typed => area.text = typed)
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            const big = longText()
            area.text = big
            mouseClick(area)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            const first = input.length
            view.contentY = view.contentHeight - view.height
            const scrolled = view.contentY
            verify(input.length > first)
            verify(area.partial)
            compare([input.selectionStart, input.selectionEnd], [0, input.length])
            compare(view.contentY, scrolled)
            if (data.key === undefined) {
                chooseFromMenu(area, "Cut")
            } else {
                keyClick(data.key, data.modifiers ?? Qt.NoModifier)
            }
            if (data.cut) {
                linesSource.text = ""
                linesSource.paste()
                compare(linesSource.text, big)
            }
            const after = data.whole ? big : data.after
            compare(area.text, after)
            if (data.whole) {
                // The caret at the end of the whole text, the window around it.
                verify(!area.moreBelow)
                compare(input.cursorPosition, input.length)
                verify(big.endsWith(area.shownText))
            } else {
                compare(area.shownText, after)
                verify(!area.partial)
            }
        }

        // Undo takes back a whole paste, however long and whether the area cut it to its limit
        // or shows it in parts; redo brings it back, and the owner hears each text whole.
        function test_areaUndoesAndRedoesAnyPaste_data() {
            const big = longText()
            const line = "word ".repeat(12000)
            return [
                { tag: "cut to the limit over a selection", limit: 1000, start: "short note",
                  select: [0, 10], paste: "x".repeat(1200), after: "x".repeat(1000) },
                { tag: "cut to the limit after a pair", limit: 5, start: "ab\uD83D\uDE00",
                  paste: "cdefg", after: "ab\uD83D\uDE00cd" },
                { tag: "in parts", start: "Start: ", paste: big, after: "Start: " + big, parts: true },
                { tag: "in parts, all shown before the undo", start: "Start: ", paste: big,
                  after: "Start: " + big, parts: true, showAll: true },
                { tag: "in parts into the middle", start: "ab", select: [1, 1], paste: big,
                  after: "a" + big + "b", parts: true },
                { tag: "in parts by the menu", start: "Start: ", paste: big, after: "Start: " + big,
                  parts: true, menu: true },
                { tag: "one long line in parts", start: "", paste: line, after: line, parts: true }
            ]
        }

        function test_areaUndoesAndRedoesAnyPaste(data) {
            const area = createTemporaryObject(areaComponent, root, { maximumLength: data.limit ?? 0 })
            area.onEdited.connect(typed => area.text = typed)
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            mouseClick(area)
            input.insert(0, data.start)
            compare(area.text, data.start)
            const select = data.select ?? [data.start.length, data.start.length]
            area.setSelectionOffsets(select[0], select[1])
            linesSource.text = data.paste
            linesSource.selectAll()
            linesSource.copy()
            spy.clear(); spy.target = area; spy.signalName = "edited"
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(area.text, data.after)
            compare(area.partial, data.parts === true)
            if (data.parts)
                verify(input.length < data.after.length / 4, input.length)
            // The caret at the paste's end, in the input and its line in view, however long.
            const end = data.after.length - (data.start.length - select[1])
            const caretShown = () => {
                compare(area.caretAt(), end)
                compare(input.selectionStart, input.selectionEnd)
                verify(data.after.slice(0, end).endsWith(input.text.slice(0, input.cursorPosition)))
                verify(input.cursorRectangle.y >= view.contentY
                       && input.cursorRectangle.y + input.cursorRectangle.height <= view.contentY + view.height,
                       [input.cursorRectangle.y, view.contentY])
            }
            caretShown()
            if (data.showAll) {
                while (area.moreAbove)
                    view.contentY = 0
            }
            const step = (entry, keys) => {
                if (!data.menu)
                    return keyClick(Qt.Key_Z, keys)
                chooseFromMenu(area, entry)
            }
            // The Ctrl held down before the Z is no edit: the parts still wait.
            keyPress(Qt.Key_Control, Qt.ControlModifier)
            keyRelease(Qt.Key_Control)
            compare(area.moreAbove, data.parts === true && !data.showAll)
            step("Undo", Qt.ControlModifier)
            compare(area.shownText, data.start)
            compare(area.text, data.start)
            verify(!area.partial)
            step("Redo", Qt.ControlModifier | Qt.ShiftModifier)
            compare(area.text, data.after)
            compare(spy.signalArguments[spy.count - 1][0], data.after)
            compare(area.moreAbove, data.parts === true)
            caretShown()
            // A key edits at the end, the window around it, and undo goes back past the paste as well.
            area.focusInput()
            keyClick(Qt.Key_End, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            verify(data.after.slice(0, -1).endsWith(area.shownText))
            verify(input.length <= 40000, input.length)
            compare(area.text, data.after.slice(0, -1))
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(area.text, data.start)
        }

        // A big text from the owner is shown in parts too; a short one replaces it whole.
        function test_areaShowsALongOwnerTextInParts() {
            const area = createTemporaryObject(areaComponent, root)
            const input = findChild(area, "textInput")
            const big = longText()
            area.text = big
            verify(area.partial)
            verify(input.length < big.length / 4)
            area.text = "short"
            verify(!area.partial)
            compare(area.shownText, "short")
            area.text = "x".repeat(300)
            verify(!area.partial)
            compare(input.length, 300)
            // One long line with no break is cut into parts as well, never inside a word.
            const line = "word ".repeat(12000)
            area.text = line
            verify(area.partial)
            verify(input.length < line.length / 4, input.length)
            compare(input.text.slice(-5), "word ")
            const view = findChild(area, "areaView")
            while (area.moreBelow)
                view.contentY = view.contentHeight - view.height
            verify(line.endsWith(area.shownText))
            compare(area.text, line)
        }

        // A text far longer than the window, of many lines or of one: the input never holds more
        // than the window, and a key, a scroll, undo and redo act on the whole text as in any
        // editor, the owner hearing it whole and exact each time.
        function test_areaEditsAWholeTextItHoldsAWindowOf_data() {
            let many = ""
            for (let i = 0; many.length < 200000; ++i) many += "Week " + i + ": reading, chapters " + i + ".\n"
            return [
                { tag: "many lines", text: many },
                { tag: "one line", text: "thermodynamics reading ".repeat(9000) }
            ]
        }

        function test_areaEditsAWholeTextItHoldsAWindowOf(data) {
            const big = data.text
            const area = createTemporaryObject(areaComponent, root, { text: "ab", height: 200 })
            area.onEdited.connect(typed => area.text = typed)
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            const cap = 40000
            let most = 0
            const held = () => { most = Math.max(most, input.length); return input.length }
            mouseClick(area)
            area.setSelectionOffsets(1, 1)
            linesSource.text = big
            linesSource.selectAll()
            linesSource.copy()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            const pasted = "a" + big + "b"
            compare(area.text, pasted)
            verify(held() < cap)
            // The first key after the paste goes where the paste ended, however far below.
            keyClick(Qt.Key_Q)
            compare(area.text, "a" + big + "qb")
            verify(held() <= cap)
            compare(area.text.slice(area.caretAt() - 1, area.caretAt() + 1), "qb")
            // Scrolled to the start with the view: the window goes along, the caret stays put,
            // and the next key is typed at the caret, the view coming back to it.
            while (area.moreAbove) {
                view.contentY = 0
                held()
            }
            // What came in above moved the view down by as much, so nothing moved on screen.
            verify(view.contentY > 0)
            view.contentY = 0
            keyClick(Qt.Key_R)
            compare(area.text, "a" + big + "qrb")
            verify(input.cursorRectangle.y >= view.contentY && input.cursorRectangle.y < view.contentY + view.height)
            // The start of the whole text, then back: undo and redo exact to the character.
            keyClick(Qt.Key_Home, Qt.ControlModifier)
            compare(area.caretAt(), 0)
            keyClick(Qt.Key_S)
            keyClick(Qt.Key_Delete)
            compare(area.text, "s" + big + "qrb")
            const undone = ["sa" + big + "qrb", "a" + big + "qrb", "a" + big + "b", "ab"]
            for (const text of undone) {
                keyClick(Qt.Key_Z, Qt.ControlModifier)
                compare(area.text, text)
                verify(held() <= cap)
            }
            const redone = ["a" + big + "b", "a" + big + "qrb", "sa" + big + "qrb", "s" + big + "qrb"]
            for (const text of redone) {
                keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
                compare(area.text, text)
                verify(held() <= cap)
            }
            // All of it selected: copied, then cut, typed over and the cut undone, all of it whole.
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            linesSource.text = ""
            linesSource.paste()
            compare(linesSource.text, "s" + big + "qrb")
            keyClick(Qt.Key_X, Qt.ControlModifier)
            compare(area.text, "")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(area.text, "s" + big + "qrb")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_T)
            compare(area.text, "t")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(area.text, "s" + big + "qrb")
            // Shift and a key move the selection's caret end, the other end held at the start.
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_Left, Qt.ShiftModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            linesSource.text = ""
            linesSource.paste()
            compare(linesSource.text, "s" + big + "q")
            keyClick(Qt.Key_Delete)
            compare(area.text, "rb")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            // Left after all of it is selected puts the caret at the very start.
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Left)
            compare(area.caretAt(), 0)
            keyClick(Qt.Key_U)
            compare(area.text, "us" + big + "qrb")
            verify(most <= cap, most)
        }

        // A long paste into a field typed in keeps the typing's steps: undo goes back past the
        // paste through them, and redo comes forward again.
        function test_areaKeepsTheStepsBeforeALongPaste() {
            const area = createTemporaryObject(areaComponent, root)
            area.onEdited.connect(typed => area.text = typed)
            mouseClick(area)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_C)
            compare(area.text, "ab\nc")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            const typed = area.text
            verify(typed !== "ab\nc")
            const big = longText()
            linesSource.text = big
            linesSource.selectAll()
            linesSource.copy()
            area.focusInput()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(area.text, typed + big)
            verify(area.windowed)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(area.text, typed)
            let undone = 0
            while (area.text !== "" && undone < 5) {
                keyClick(Qt.Key_Z, Qt.ControlModifier)
                ++undone
            }
            compare(area.text, "")
            for (let i = 0; i < undone; ++i)
                keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(area.text, typed)
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(area.text, typed + big)
        }

        // Shift and Page Down near the window's start select a page, as the window takes in the
        // part above.
        function test_areaSelectsAPageAsTheWindowMoves() {
            let text = ""
            for (let i = 0; text.length < 100000; ++i) text += "Week " + i + ": reading, chapters " + i + ".\n"
            const area = createTemporaryObject(areaComponent, root, { text: text, height: 200 })
            const input = findChild(area, "textInput")
            mouseClick(area)
            keyClick(Qt.Key_End, Qt.ControlModifier)
            verify(area.moreAbove)
            for (let i = 0; i < 30; ++i)
                keyClick(Qt.Key_Up)
            const from = area.caretAt()
            keyClick(Qt.Key_PageDown, Qt.ShiftModifier)
            compare(area.anchorAt(), from)
            verify(area.caretAt() > from)
            compare(input.selectedText, text.slice(from, area.caretAt()))
        }

        // A mouse drag that selects down (or up) past the window's cap keeps its anchor: the part
        // holding it stays while the button is held, and once released the window is trimmed
        // back, the selection's far end held in the whole text's positions.
        function test_areaKeepsAMouseDragsAnchorAsTheWindowMoves_data() {
            return [{ tag: "down" }, { tag: "up", up: true }]
        }

        function test_areaKeepsAMouseDragsAnchorAsTheWindowMoves(data) {
            let text = ""
            for (let i = 0; text.length < 200000; ++i) text += "Week " + i + ": reading, chapters " + i + ".\n"
            const area = createTemporaryObject(areaComponent, root, { text: text, height: 200 })
            const input = findChild(area, "textInput")
            const view = findChild(area, "areaView")
            const cap = 40000
            area.focusInput()
            if (data.up)
                keyClick(Qt.Key_End, Qt.ControlModifier)
            else
                view.contentY = 0
            const y = () => view.contentY + view.height / 2
            mousePress(input, 20, y())
            const anchor = area.anchorAt()
            verify(anchor > 0)
            // Each wheel turn brings a part in; the pointer moves on with the button held.
            for (let i = 0; i < 12; ++i) {
                view.contentY = data.up ? 0 : view.contentHeight - view.height
                mouseMove(input, 20 + i % 2, y(), -1, Qt.LeftButton)
            }
            const caret = area.caretAt()
            verify(data.up ? caret < anchor - cap : caret > anchor + cap, [anchor, caret])
            compare(area.anchorAt(), anchor)
            const win = findChild(area, "textWindow")
            const caretOnScreen = () => input.positionToRectangle(area.caretAt() - win.offset).y - view.contentY
            const onScreen = caretOnScreen()
            mouseRelease(input, 20, y(), Qt.LeftButton)
            verify(input.length <= cap, input.length)
            // Nothing moved on screen as the window was trimmed.
            compare(caretOnScreen(), onScreen)
            compare([area.anchorAt(), area.caretAt()], [anchor, caret])
            keyClick(Qt.Key_C, Qt.ControlModifier)
            linesSource.text = ""
            linesSource.paste()
            compare(linesSource.text, text.slice(Math.min(anchor, caret), Math.max(anchor, caret)))
        }

        // The menu key and a right click open the editing menu of the area's own input.
        // An area's paste, or a screen reader's replacement, over a selection reaches the owner as
        // one edit, the text it leaves; the selection before it is none (Qt's own select() of a
        // multi-line input tells a change of the text that changes nothing).
        function test_anAreasPasteOverASelectionIsOneEdit_data() {
            return [
                { tag: "Ctrl+V", how: "key" },
                { tag: "the menu's Paste", how: "menu" },
                { tag: "a screen reader's text", how: "reader" },
                { tag: "a screen reader's selection, then its text", how: "reader", selectByReader: true },
                { tag: "cut to the limit", how: "key", limit: 8, pasted: "alo" },
                { tag: "a text in parts", how: "key", long: true }
            ]
        }

        function test_anAreasPasteOverASelectionIsOneEdit(data) {
            const area = createTemporaryObject(areaComponent, root, { maximumLength: data.limit ?? 0 })
            const stored = data.long ? longText() : "Line one\nLine two"
            area.text = stored
            area.onEdited.connect(typed => area.text = typed)
            const input = findChild(area, "textInput")
            area.focusInput()
            spy.clear(); spy.target = area; spy.signalName = "edited"
            const from = 5
            const to = data.long ? stored.length : 17
            if (data.selectByReader)
                input.assistiveSelect(from, to)
            else
                area.setSelectionOffsets(from, to)
            compare(spy.count, 0)
            const pasted = data.pasted ?? "alone"
            const after = stored.slice(0, 5) + pasted + stored.slice(to)
            if (data.how === "reader") {
                verify(input.assistiveReplace(from, to, "alone"))
            } else {
                linesSource.text = "alone"
                linesSource.selectAll()
                linesSource.copy()
                if (data.how === "key")
                    keyClick(Qt.Key_V, Qt.ControlModifier)
                else
                    chooseFromMenu(area, "Paste")
            }
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], after)
            compare(area.text, after)
            area.undo()
            compare(area.text, stored)
            compare(spy.count, 2)
        }

        function test_areaOpensItsEditingMenu() {
            const area = createTemporaryObject(areaComponent, root)
            compare(area.contextMenu, null)
            mouseClick(area)
            keyClick(Qt.Key_R)
            keyClick(Qt.Key_Menu)
            verify(area.contextMenu.visible)
            compare(area.contextMenu.input, findChild(area, "textInput"))
            verify(area.contextMenu.hasText)
            area.contextMenu.close()
            tryCompare(area.contextMenu, "visible", false)
            mouseClick(area, 20, 20, Qt.RightButton)
            verify(area.contextMenu.visible)
            area.contextMenu.close()
        }

        function test_tabReachesTheInput_data() {
            return [
                { tag: "field", component: fieldComponent },
                { tag: "labelled field", component: labeledComponent },
                { tag: "area", component: areaComponent }
            ]
        }

        function test_tabReachesTheInput(data) {
            const button = createTemporaryObject(pushComponent, keyParent)
            const input = createTemporaryObject(data.component, keyParent, { y: 60 })
            button.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(findChild(input, "textInput").activeFocus)
        }

        function test_fieldForwardsItsInputsSignals() {
            const field = createTemporaryObject(labeledComponent, root)
            spy.clear(); spy.target = field; spy.signalName = "edited"
            spy2.clear(); spy2.target = field; spy2.signalName = "accepted"
            mouseClick(field.field)
            keyClick(Qt.Key_8)
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "8")
            compare(spy2.signalArguments[0][0], "8")
            compare(field.field.label, "Starts")
        }

        function test_fieldLayout_data() {
            return [
                { tag: "plain", props: {}, captionX: 0, inputWidth: 300 },
                { tag: "dot, transparent", props: { showDot: true }, captionX: 16, inputWidth: 300 },
                { tag: "forced narrow", props: { width: 60 }, captionX: 0, inputWidth: 72 },
                { tag: "empty label", props: { label: "" }, captionX: 0, inputWidth: 300 }
            ]
        }

        function test_fieldLayout(data) {
            const field = createTemporaryObject(labeledComponent, root, data.props)
            const caption = findChild(field, "fieldCaption")
            compare(caption.x, data.captionX)
            compare(field.field.width, data.inputWidth)
            verify(field.captionHeight > 0)
            compare(field.field.y, field.captionHeight + 6)
            compare(field.implicitHeight, field.captionHeight + 46)
        }
    }

    FrameTestCase {
        name: "Choices"
        when: windowShown

        function cells(choice) {
            const found = []
            for (let i = 0; i < choice.children.length; ++i) {
                const child = choice.children[i]
                if (child.choiceLabel !== undefined) found.push(child)
            }
            return found
        }

        function test_selectionFollowsTheOwnerOnly_data() {
            return [
                { tag: "none", index: -1, checked: [false, false] },
                { tag: "first", index: 0, checked: [true, false] },
                { tag: "second", index: 1, checked: [false, true] },
                { tag: "past the end", index: 2, checked: [false, false] }
            ]
        }

        function test_selectionFollowsTheOwnerOnly(data) {
            const choice = createTemporaryObject(choiceComponent, root,
                { options: plainOptions(["Open", "Completed"]), selectedIndex: data.index })
            const options = cells(choice)
            compare(options.length, 2)
            // Laid out from the first frame: side by side, filling the row.
            compare(options[1].x, options[0].width + 12)
            compare(options[0].width + options[1].width + 12, choice.width)
            for (let i = 0; i < 2; ++i) {
                compare(options[i].Accessible.checked, data.checked[i])
                compare(findChild(options[i], "checkMark").opacity > 0, data.checked[i])
            }
            compare(options[1].Accessible.name, "Show: Completed")
            spy.clear(); spy.target = choice; spy.signalName = "chosen"
            mouseClick(options[1])
            compare(spy.signalArguments[0][0], 1)
            compare(choice.selectedIndex, data.index)
            verify(options[1].activeFocus)
            keyClick(Qt.Key_Space)
            compare(spy.count, 2)
        }

        function test_optionsShareTheRowAndKeepTheirMinimum() {
            const choice = createTemporaryObject(choiceComponent, root,
                { width: 220, options: plainOptions(["A", "A much longer label than fits"]) })
            const options = cells(choice)
            for (const option of options) verify(option.width >= 96, option.width)
            verify(findChild(options[1], "optionLabel").truncated)
            choice.width = 600
            compare(options[0].width + options[1].width + 12, 600)
            compare(options[1].x, options[0].width + 12)
        }

        function test_emptyOptionsDrawNothing() {
            const choice = createTemporaryObject(choiceComponent, root, { options: [] })
            compare(choice.count, 0)
            compare(choice.implicitHeight, 0)
        }

        function test_switchRaisesTheArrangementPicked_data() {
            return [
                { tag: "list active", widgets: false, activeName: "otherOption" },
                { tag: "widgets active", widgets: true, activeName: "widgetsOption" }
            ]
        }

        function test_switchRaisesTheArrangementPicked(data) {
            const sw = createTemporaryObject(switchComponent, root, { widgetsSelected: data.widgets })
            const first = findChild(sw, "widgetsOption")
            const second = findChild(sw, "otherOption")
            compare(findChild(sw, data.activeName).Accessible.checked, true)
            compare(first.Accessible.name, "Task layout: Widgets")
            compare(second.Accessible.name, "Task layout: List")
            compare(first.width + second.width + 12, 232)
            spy.clear(); spy.target = sw; spy.signalName = "chosen"
            mouseClick(first)
            mouseClick(first)
            mouseClick(second)
            compare(spy.count, 3)
            compare(spy.signalArguments[1][0], true)
            compare(spy.signalArguments[2][0], false)
            compare(sw.widgetsSelected, data.widgets)
        }
    }

    FrameTestCase {
        name: "OverlaysAndLabels"
        when: windowShown

        function cleanup() { Theme.dark = false }

        function test_scrimSwallowsClicks() {
            const holder = createTemporaryObject(scrimComponent, root)
            const scrim = findChild(holder, "scrim")
            spy.clear(); spy.target = scrim; spy.signalName = "clicked"
            mouseClick(scrim)
            mouseClick(scrim, 5, 5, Qt.RightButton)
            compare(spy.count, 1)
            compare(holder.beneath, 0)
            Theme.dark = true
            verify(Qt.colorEqual(scrim.color, "#a6000000"))
            Theme.dark = false
            verify(Qt.colorEqual(scrim.color, "#4d3a3530"))
        }

        function test_tooltipBodyIsItsTextPlusPadding() {
            const tip = createTemporaryObject(tooltipComponent, root)
            const text = findChild(tip, "tooltipText")
            compare(tip.implicitWidth, text.implicitWidth + 18)
            compare(tip.implicitHeight, text.implicitHeight + 12)
        }

        function test_kickerKeepsItsDotRoom() {
            const kicker = createTemporaryObject(kickerComponent, root, { text: "" })
            verify(kicker.implicitHeight >= 9)
            compare(kicker.implicitWidth, 17)
        }

        function test_longQuoteGrowsTheCardNotTheButton() {
            const card = createTemporaryObject(quotesCardComponent, root, { quote: "Short" })
            const shortHeight = card.implicitHeight
            card.quote = "Words ".repeat(80)
            tryVerify(() => card.implicitHeight > shortHeight, 20000)
            const edit = findChild(card, "editQuotesButton")
            compare(edit.width, 40)
            compare(edit.height, 40)
            compare(edit.Accessible.name, "Edit my quotes")
            spy.clear(); spy.target = card; spy.signalName = "editActivated"
            mouseClick(edit)
            compare(spy.count, 1)
        }

        function test_editorButtonsNeverNarrowerThanTheirLabels() {
            const editor = createTemporaryObject(quotesEditorComponent, root)
            for (const name of ["saveQuotesButton", "cancelQuotesButton"]) {
                const button = findChild(editor, name)
                verify(button.width >= button.contentWidth + 40, name)
                compare(button.height, 40)
            }
        }

        // Save is the gradient pill with a white label; Cancel is outlined on the card colour;
        // the card's pencil rests on the soft accent.
        function test_quotesButtonLooks_data() {
            return [
                { tag: "light", dark: false },
                { tag: "dark", dark: true }
            ]
        }

        function test_quotesButtonLooks(data) {
            Theme.dark = data.dark
            const editor = createTemporaryObject(quotesEditorComponent, root)
            const save = findChild(editor, "saveQuotesButton")
            verify(findChild(save, "primaryFill") !== null, "gradient fill")
            verify(Qt.colorEqual(findChild(save, "buttonLabel").color, Theme.white))
            const cancel = findChild(editor, "cancelQuotesButton")
            const body = findChild(cancel, "pressableBody")
            verify(Qt.colorEqual(body.color, Theme.card))
            compare(body.border.width, 1)
            verify(Qt.colorEqual(body.border.color, Theme.line))
            verify(Qt.colorEqual(findChild(cancel, "buttonLabel").color, Theme.ink))
            for (const button of [save, cancel]) {
                const label = findChild(button, "buttonLabel")
                compare(label.font.pixelSize, 15, button.objectName)
                compare(label.font.weight, 600, button.objectName)
            }
            const card = createTemporaryObject(quotesCardComponent, root, { quote: "Short" })
            const pencil = findChild(card, "editQuotesButton")
            verify(Qt.colorEqual(findChild(pencil, "pressableBody").color, Theme.accentSoft))
        }

        // An icon button's tooltip waits until the pointer has rested on it for half a second,
        // and goes when the pointer leaves.
        function test_iconButtonTooltipWaitsForTheRestingPointer() {
            const button = createTemporaryObject(iconButtonComponent, root, { x: 200, y: 200 })
            mouseMove(button, 20, 20)
            verify(button.hovered)
            const popup = findChild(button, "tooltipPopup")
            verify(popup)
            verify(!popup.visible, "not at once")
            tryVerify(() => popup.visible, 5000)
            mouseMove(root, 5, 5)
            tryVerify(() => !popup.visible, 5000)
        }

        // A pointer that moves over the button before the tip shows starts the wait again; once
        // shown, the tip stays while the pointer moves on the button.
        function test_iconButtonTooltipWaitsAgainAfterEachMove() {
            const button = createTemporaryObject(iconButtonComponent, root, { x: 200, y: 200 })
            mouseMove(button, 10, 10)
            const popup = findChild(button, "tooltipPopup")
            verify(popup)
            for (const at of [14, 18, 22, 26, 30]) {
                wait(200)
                mouseMove(button, at, at)
                verify(!popup.visible, "moved at " + at)
            }
            const rested = Date.now()
            tryVerify(() => popup.visible, 5000)
            verify(Date.now() - rested >= 450, "shown " + (Date.now() - rested) + " ms after the last move")
            mouseMove(button, 34, 34)
            wait(100)
            verify(popup.visible, "stays while the pointer moves on the button")
            mouseMove(root, 5, 5)
            tryVerify(() => !popup.visible, 5000)
        }
    }

    FrameTestCase {
        name: "ChoiceChipContrast"
        when: windowShown

        function cleanup() {
            Theme.dark = false
            Theme.ocean = false
            Theme.reduceMotion = false
        }

        function test_selectedIsSolidAccentWithALightLabel_data() {
            return [
                { tag: "light, pink", dark: false, ocean: false },
                { tag: "light, ocean", dark: false, ocean: true },
                { tag: "dark, pink", dark: true, ocean: false },
                { tag: "dark, ocean", dark: true, ocean: true }
            ]
        }

        function test_selectedIsSolidAccentWithALightLabel(data) {
            Theme.dark = data.dark
            Theme.ocean = data.ocean
            const chip = createTemporaryObject(chipComponent, root, { selected: true })
            const fill = findChild(chip, "pressableBody").color
            const label = findChild(chip, "chipLabel").color
            // A solid fill, not a tint over whatever lies below.
            compare(fill.a, 1)
            verify(Qt.colorEqual(fill, Theme.brandStrong))
            verify(luminance(label) > luminance(fill), "the label is lighter than the fill")
            verify(contrast(label, fill) >= 4.5, "contrast " + contrast(label, fill).toFixed(2))
            const plain = createTemporaryObject(chipComponent, root, { selected: false })
            verify(!Qt.colorEqual(findChild(plain, "pressableBody").color, fill))
        }

        // An unselected chip has a faint edge in dark mode only and lightens under the pointer;
        // a selected one has no edge.
        function test_unselectedEdgeAndHover_data() {
            return [
                { tag: "light", dark: false, edge: 0 },
                { tag: "dark", dark: true, edge: 1 }
            ]
        }

        function test_unselectedEdgeAndHover(data) {
            Theme.dark = data.dark
            Theme.reduceMotion = true
            const chip = createTemporaryObject(chipComponent, root, { selected: false })
            const body = findChild(chip, "pressableBody")
            compare(body.border.width, data.edge)
            if (data.edge > 0)
                verify(Qt.colorEqual(body.border.color, Theme.highlight))
            verify(Qt.colorEqual(body.color, Theme.inset))
            mouseMove(chip, chip.width / 2, chip.height / 2)
            tryVerify(() => Qt.colorEqual(body.color, Theme.track))
            mouseMove(root, 0, 0)
            const chosen = createTemporaryObject(chipComponent, root, { selected: true, y: 60 })
            compare(findChild(chosen, "pressableBody").border.width, 0)
        }
    }

    FrameTestCase {
        name: "ChoiceChipLooks"
        when: windowShown

        function cleanup() {
            Theme.dark = false
            Theme.ocean = false
            Theme.reduceMotion = false
        }

        // At rest the inset fill, under the pointer the lighter track, chosen the accent; only
        // the dark card needs a border to show where a chip not chosen ends. The Tasks page's
        // filter chips look the same.
        function test_fillAndBorderFollowState_data() {
            return [
                { tag: "light, at rest", dark: false, selected: false, hover: false, fill: "inset", border: 0 },
                { tag: "light, hovered", dark: false, selected: false, hover: true, fill: "track", border: 0 },
                { tag: "light, chosen", dark: false, selected: true, hover: true, fill: "brandStrong", border: 0 },
                { tag: "dark, at rest", dark: true, selected: false, hover: false, fill: "inset", border: 1 },
                { tag: "dark, hovered", dark: true, selected: false, hover: true, fill: "track", border: 1 },
                { tag: "dark, chosen", dark: true, selected: true, hover: false, fill: "brandStrong", border: 0 }
            ]
        }

        function test_fillAndBorderFollowState(data) {
            Theme.reduceMotion = true
            Theme.dark = data.dark
            for (const component of [chipComponent, filterChipComponent]) {
                const chip = createTemporaryObject(component, root, { selected: data.selected })
                mouseMove(root, root.width - 1, root.height - 1)
                if (data.hover)
                    mouseMove(chip, 5, 5)
                const body = findChild(chip, "pressableBody")
                tryVerify(() => Qt.colorEqual(body.color, Theme[data.fill]), 5000, String(body.color))
                compare(body.border.width, data.border)
                if (data.border > 0)
                    verify(Qt.colorEqual(body.border.color, Theme.highlight))
                chip.destroy()
            }
        }

        // Each half of a suggestion fills with the soft accent at once under the pointer, the
        // other half and the outline staying clear.
        function test_suggestionHalvesFillUnderThePointer() {
            const chip = createTemporaryObject(suggestionComponent, root)
            const keep = chip.children[0]
            const drop = chip.children[1]
            mouseMove(keep, 5, 5)
            verify(Qt.colorEqual(findChild(keep, "pressableBody").color, Theme.accentSoft))
            verify(Qt.colorEqual(findChild(drop, "pressableBody").color, "transparent"))
            compare(findChild(keep, "pressableTint"), null)
            mouseMove(drop, 5, 5)
            verify(Qt.colorEqual(findChild(drop, "pressableBody").color, Theme.accentSoft))
            verify(Qt.colorEqual(findChild(keep, "pressableBody").color, "transparent"))
            verify(Qt.colorEqual(chip.color, "transparent"))
        }

        // A checklist step's "Remove" is a 13 px accent word that fills with the accent's soft
        // wash at once under the pointer.
        function test_stepRemoveLook() {
            Theme.reduceMotion = true
            const row = createTemporaryObject(stepRowComponent, root)
            let remove = null
            for (let c = 0; c < row.children.length; ++c) {
                if (row.children[c].Accessible.name === "Remove step \u201cOutline\u201d"
                        || (row.children[c].destructive === true))
                    remove = row.children[c]
            }
            verify(remove !== null)
            const body = findChild(remove, "pressableBody")
            let word = null
            for (let c = 0; c < body.children.length; ++c) {
                if (body.children[c].text === "Remove")
                    word = body.children[c]
            }
            verify(word !== null)
            compare(word.font.pixelSize, 13)
            verify(Qt.colorEqual(word.color, Theme.accentInk))
            verify(Qt.colorEqual(body.color, "transparent"))
            mouseMove(remove, 10, 10)
            verify(Qt.colorEqual(body.color, Theme.accentSoft), String(body.color))
        }

        // The task sheet's detail rows: the caption at its own width in the quiet ink, the value
        // bold and set to the row's right end, wrapping there when long.
        function test_infoRowSetsItsValueRight() {
            const row = createTemporaryObject(infoRowComponent, root)
            const caption = findChild(row, "infoCaption")
            const value = findChild(row, "infoValue")
            compare(caption.width, caption.implicitWidth)
            compare(caption.font.weight, Font.Normal)
            verify(Qt.colorEqual(caption.color, Theme.muted))
            compare(value.x, caption.width + 16)
            compare(value.x + value.width, 300)
            compare(value.horizontalAlignment, Text.AlignRight)
            compare(value.font.weight, Font.DemiBold)
            row.value = "Thu 18 Dec at 6:00 PM, then every day until the task is done"
            verify(value.lineCount > 1)
            verify(value.contentWidth <= value.width)
        }

        // A strip may choose its own pair for the chosen chip (quick add's kinds, in ink).
        function test_aStripsOwnChosenPairReads_data() {
            return [
                { tag: "light, pink", dark: false, ocean: false },
                { tag: "light, ocean", dark: false, ocean: true },
                { tag: "dark, pink", dark: true, ocean: false },
                { tag: "dark, ocean", dark: true, ocean: true }
            ]
        }

        function test_aStripsOwnChosenPairReads(data) {
            Theme.reduceMotion = true
            Theme.dark = data.dark
            Theme.ocean = data.ocean
            const chip = createTemporaryObject(chipComponent, root,
                { selected: true, selectedFill: Theme.ink, selectedInk: Theme.canvas })
            const fill = findChild(chip, "pressableBody").color
            const label = findChild(chip, "chipLabel").color
            verify(Qt.colorEqual(fill, Theme.ink))
            verify(Qt.colorEqual(label, Theme.canvas))
            verify(contrast(label, fill) >= 4.5, "contrast " + contrast(label, fill).toFixed(2))
        }
    }

    FrameTestCase {
        name: "ErrorBoxes"
        when: windowShown

        function cleanup() { Theme.dark = false }

        // A message naming something the user typed can hold a word longer than the box: it
        // breaks inside the word rather than running past the box's edge.
        function test_longWordStaysInsideTheBox_data() {
            const word = "Lab" + "x".repeat(78)
            return [
                { tag: "bold, as every form's notice", word: word, props: {} },
                { tag: "regular, as the task sheet's line", word: word,
                  props: { weight: Font.Normal } },
                { tag: "a narrow box", word: word, props: { width: 120 } }
            ]
        }

        // Every refusal is one kind of message: the danger ink on its wash, reading 4.5:1 over
        // the sheet's card.
        function test_refusalsReadInTheDangerPair_data() {
            const rows = []
            for (const look of [{ name: "light", dark: false }, { name: "dark", dark: true }]) {
                rows.push({ tag: "form notice, " + look.name, dark: look.dark,
                            props: { message: "Give it a title." } })
                rows.push({ tag: "quick add notice, " + look.name, dark: look.dark,
                            props: { message: "Enter the time like 17:00 or 5 pm, or clear it." } })
            }
            return rows
        }

        function test_refusalsReadInTheDangerPair(data) {
            Theme.dark = data.dark
            const box = createTemporaryObject(errorNoticeComponent, root, data.props)
            let label = null
            for (let c = 0; c < box.children.length; ++c) {
                if (box.children[c].text !== undefined && box.children[c].lineCount !== undefined)
                    label = box.children[c]
            }
            verify(label !== null)
            verify(Qt.colorEqual(label.color, Theme.dangerInk), String(label.color))
            fuzzyCompare(box.color.r, Theme.danger.r, 0.002)
            fuzzyCompare(box.color.a, Theme.opacityToneWash, 0.002)
            const ground = over(box.color, Theme.card)
            verify(contrast(label.color, ground) >= 4.5, "contrast " + contrast(label.color, ground).toFixed(2))
        }

        // With nothing to say the notice is hidden and takes no room, so a form needs no
        // condition of its own around it; with words it is their height and 10 px either side.
        function test_anEmptyNoticeTakesNoRoom() {
            const box = createTemporaryObject(errorNoticeComponent, root)
            compare(box.visible, false)
            compare(box.implicitHeight, 0)
            box.message = "Give it a title."
            const label = findChild(box, "errorNoticeText")
            compare(box.visible, true)
            compare(box.implicitHeight, Math.ceil(label.implicitHeight) + 20)
            compare(label.y, 10)
            box.message = ""
            compare(box.visible, false)
            compare(box.implicitHeight, 0)
        }

        function test_longWordStaysInsideTheBox(data) {
            const props = Object.assign(
                { message: "Couldn't save the meeting \u201c" + data.word + "\u201d." }, data.props)
            const box = createTemporaryObject(errorNoticeComponent, root, props)
            verify(box)
            waitForFrame(box)
            // The box's one text, wherever it sits inside.
            let label = null
            const items = [box]
            while (items.length > 0 && label === null) {
                const item = items.shift()
                if (item !== box && item.text !== undefined && item.lineCount !== undefined)
                    label = item
                for (let c = 0; c < item.children.length; ++c) items.push(item.children[c])
            }
            verify(label !== null)
            verify(label.lineCount > 1)
            verify(label.contentWidth <= label.width, label.contentWidth + " > " + label.width)
            verify(label.x + label.contentWidth <= box.width - 12)
            verify(box.implicitHeight >= label.implicitHeight + 20)
        }
    }

    FrameTestCase {
        name: "FillContrast"
        when: windowShown

        function cleanup() {
            Theme.dark = false
            Theme.ocean = false
        }

        function themes() {
            return [
                { tag: "light, pink", dark: false, ocean: false },
                { tag: "light, ocean", dark: false, ocean: true },
                { tag: "dark, pink", dark: true, ocean: false },
                { tag: "dark, ocean", dark: true, ocean: true }
            ]
        }

        // The cover's texts sit on the pale class colour, its initials on the white label.
        function test_coverTileTextsOnEveryClassColour_data() { return themes() }

        function test_coverTileTextsOnEveryClassColour(data) {
            Theme.dark = data.dark
            Theme.ocean = data.ocean
            for (let index = 0; index < Theme.classColors.length; ++index) {
                const tile = createTemporaryObject(coverComponent, root, { colorIndex: index })
                const fill = over(findChild(tile, "pressableBody").color, Theme.canvas)
                for (const name of ["coverName", "coverCount"]) {
                    const ratio = contrast(over(findChild(tile, name).color, fill), fill)
                    verify(ratio >= 4.5, name + " on class colour " + index + ": " + ratio.toFixed(2))
                }
                const label = over(Theme.white92, fill)
                const initials = findChild(tile, "coverInitials").color
                verify(contrast(initials, label) >= 4.5, "initials on class colour " + index)
            }
        }

        // The solid danger button of the clear confirmation, on its glass settings card.
        function test_dangerButtonLabel_data() { return themes() }

        function test_dangerButtonLabel(data) {
            Theme.dark = data.dark
            Theme.ocean = data.ocean
            const confirm = createTemporaryObject(clearConfirmComponent, root)
            const button = findChild(confirm, "clearEverything")
            const fill = over(button.shownFill, over(Theme.glass, Theme.canvas))
            const ratio = contrast(over(button.shownInk, fill), fill)
            verify(ratio >= 4.5, ratio.toFixed(2))
        }
    }

    FrameTestCase {
        name: "NotebookCardShadows"
        when: windowShown

        function init() { Theme.reduceMotion = true }
        function cleanup() {
            Theme.reduceMotion = false
            Theme.dark = false
        }

        // The cards of the notes grid cast a soft shadow that hovering lifts; the dark
        // appearance has none.
        function test_hoverLiftsTheShadow_data() {
            return [
                { tag: "cover tile", component: coverComponent, offset: [3, 8], blur: [8, 18] },
                { tag: "notebook card", component: notebookCardComponent, offset: [6, 6], blur: [14, 24] },
                { tag: "quick note card", component: quickNoteComponent, offset: [6, 6], blur: [14, 24] },
                // Today's exam tile: no shadow at rest, lifted 8 px with a 24 px blur.
                { tag: "exam tile", component: examTileComponent, face: "examTile", offset: [0, 8],
                  blur: [0, 24] }
            ]
        }

        function test_hoverLiftsTheShadow(data) {
            const made = createTemporaryObject(data.component, root, { x: 300, y: 300 })
            const card = data.face ? findChild(made, data.face) : made
            const shadow = findChild(card, "hoverShadow")
            verify(shadow)
            verify(shadow.visible)
            compare(shadow.radius, card.radius)
            verify(shadow.z < 0, "under the card's fill")
            compare(shadow.offsetY, data.offset[0])
            compare(shadow.blur, data.blur[0])
            mouseMove(card, card.width / 2, card.height / 2)
            tryCompare(shadow, "offsetY", data.offset[1])
            tryCompare(shadow, "blur", data.blur[1])
            mouseMove(root, 5, 5)
            tryCompare(shadow, "blur", data.blur[0])
            Theme.dark = true
            verify(!shadow.visible)
        }
    }

    FrameTestCase {
        name: "GradientCardCorners"
        when: windowShown

        function cleanup() { Theme.dark = false }

        // The pale disc over a gradient card's top right is cut by the card's rounded corner:
        // outside the corner the page shows, as outside its top left corner.
        function test_discStaysInsideTheRoundedCorner_data() {
            return [
                { tag: "GPA card", component: gpaCardComponent },
                { tag: "profile card", component: profileCardComponent }
            ]
        }

        function test_discStaysInsideTheRoundedCorner(data) {
            Theme.dark = true
            const card = createTemporaryObject(data.component, root)
            verify(card.width > 0 && card.height > 0)
            waitForFrame(card)
            let picture = null
            // The gradient is painted off the window's thread; wait until the card shows it.
            tryVerify(() => {
                picture = grabImage(card)
                return picture.pixel(card.width / 2, card.height / 2).a > 0
            })
            const topLeft = picture.pixel(2, 2)
            const topRight = picture.pixel(card.width - 3, 2)
            verify(Qt.colorEqual(topLeft, Theme.canvas), "the page at the top left: " + topLeft)
            verify(Qt.colorEqual(topRight, Theme.canvas), "the page at the top right: " + topRight)
        }
    }
}
