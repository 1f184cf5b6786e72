import QtQuick
import QtQuick.Controls as QQC
import QtTest
import QuillMark

// The undo toast and the shared button built alone: what they show comes from their properties
// and what they do leaves through their signals.
Item {
    id: root

    width: 900
    height: 200

    Component {
        id: toastComponent
        UndoToast {}
    }

    Component {
        id: buttonComponent
        PressButton {
            width: 120
            height: 40
        }
    }

    Component {
        id: pillComponent
        PillActionButton { text: "Later" }
    }

    // The card's Open of the task the actions act on.
    Rectangle {
        id: upFirstOpener
        objectName: "upFirstOpener"
        width: 40
        height: 20
        activeFocusOnTab: true
    }

    Component {
        id: actionsComponent
        UpFirstActions {
            opener: upFirstOpener
            taskId: "t1"
            taskTitle: "Essay"
            hasMore: false
            examAhead: false
            studyPlanned: false
        }
    }

    Component {
        id: tidyPaneComponent
        TidyNotePane {
            width: 300
            title: "Original"
            blocks: null
            readingHeight: 200
        }
    }

    // A button that hands the keyboard on when it acts, as a menu item or a step button does.
    Component {
        id: handOnComponent
        Row {
            spacing: 10
            PushButton {
                objectName: "giver"
                text: "Snooze: 3 hours"
                onActivated: taker.forceActiveFocus()
            }
            PushButton { id: taker; objectName: "taker"; text: "Wake it" }
        }
    }

    // A button that hands the keyboard on to a plain Tab stop with a ring of its own (a list's
    // row once the row before it has left).
    Component {
        id: handOnToStopComponent
        Row {
            spacing: 10
            PushButton {
                objectName: "giver"
                text: "Restore"
                onActivated: stop.forceActiveFocus()
            }
            Item {
                id: stop
                objectName: "stop"
                width: 120
                height: 40
                activeFocusOnTab: true
                KeyFocusOutline { objectName: "focusRing"; anchors.fill: parent; control: stop }
            }
        }
    }

    // A nest of items, a popup over it and a sibling, for the walk up the item tree.
    Component {
        id: nestComponent
        Item {
            objectName: "outer"
            Item {
                objectName: "middle"
                Item { objectName: "inner" }
                QQC.Popup { objectName: "popup" }
            }
            Item { objectName: "sibling" }
        }
    }

    // A Week block after a control the keyboard can leave it for.
    Component {
        id: weekBlockComponent
        Item {
            width: 400
            height: 200
            PushButton { objectName: "before"; y: 150; text: "This week" }
            WeekBlock {
                objectName: "block"
                meetingKey: "m1"
                shortName: "BIO"
                time: "9:00"
                caption: "Biology, 9:00"
                day: 0
                offset: 0
                span: 60
                joinable: false
                color: 1
                covered: false
            }
        }
    }

    // A switch row, as an owner that never applies the flip leaves it.
    Component {
        id: switchRowComponent
        SwitchRow {
            width: 400
            title: "Archived"
            hint: ""
            checked: false
        }
    }

    SignalSpy { id: undoSpy; signalName: "undoActivated" }
    SignalSpy { id: dismissSpy; signalName: "dismissActivated" }
    SignalSpy { id: activatedSpy; signalName: "activated" }
    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "UndoToast"
        when: windowShown

        function makeToast(properties) {
            const toast = createTemporaryObject(toastComponent, root, properties)
            verify(toast !== null)
            undoSpy.clear()
            dismissSpy.clear()
            undoSpy.target = toast
            dismissSpy.target = toast
            return toast
        }

        // Right edge of a child in the toast's coordinates.
        function rightOf(toast, child) {
            return child.mapToItem(toast, child.width, 0).x
        }

        function test_buttonsRaiseTheirSignals() {
            const toast = makeToast({ text: "Essay done", offersUndo: true })
            const undo = findChild(toast, "undoButton")
            const dismiss = findChild(toast, "dismissButton")
            mouseClick(undo)
            compare(undoSpy.count, 1)
            mouseClick(dismiss)
            compare(dismissSpy.count, 1)
            dismiss.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_X)
            compare(dismissSpy.count, 2)
            compare(undoSpy.count, 1)
        }

        function test_aFailureOffersOnlyDismiss() {
            const toast = makeToast({ text: "Couldn't save that change.", offersUndo: false })
            const undo = findChild(toast, "undoButton")
            verify(!undo.visible)
            mouseClick(toast, 30, 30)
            compare(undoSpy.count, 0)
            verify(findChild(toast, "dismissButton").visible)
        }

        function test_longTextIsCutShortNotTheButtons_data() {
            return [
                { tag: "short", text: "Essay done", bound: 600, truncated: false },
                { tag: "long", text: "Moved ".repeat(60) + "to the archive", bound: 600, truncated: true },
                { tag: "long, narrow", text: "Deleted ".repeat(60), bound: 260, truncated: true }
            ]
        }

        function test_longTextIsCutShortNotTheButtons(data) {
            const toast = makeToast({ text: data.text, offersUndo: true, maximumWidth: data.bound })
            const message = findChild(toast, "toastMessage")
            const undo = findChild(toast, "undoButton")
            const dismiss = findChild(toast, "dismissButton")
            verify(toast.width <= data.bound, toast.width)
            compare(message.truncated, data.truncated)
            verify(rightOf(toast, message) <= undo.mapToItem(toast, 0, 0).x)
            verify(rightOf(toast, undo) <= dismiss.mapToItem(toast, 0, 0).x)
            verify(rightOf(toast, dismiss) <= toast.width)
            mouseClick(undo)
            compare(undoSpy.count, 1)
        }
    }

    TestCase {
        name: "PressButton"
        when: windowShown

        function test_activatesByClickAndKeysOnly_data() {
            return [
                { tag: "click", key: -1, count: 1 },
                { tag: "space", key: Qt.Key_Space, count: 1 },
                { tag: "return", key: Qt.Key_Return, count: 1 },
                { tag: "enter", key: Qt.Key_Enter, count: 1 },
                { tag: "letter", key: Qt.Key_A, count: 0 }
            ]
        }

        function test_activatesByClickAndKeysOnly(data) {
            const button = createTemporaryObject(buttonComponent, root)
            activatedSpy.clear()
            activatedSpy.target = button
            if (data.key < 0) {
                mouseClick(button)
                verify(button.activeFocus)  // a click focuses the button first
            } else {
                button.forceActiveFocus()
                keyClick(data.key)
            }
            compare(activatedSpy.count, data.count)
        }
    }

    TestCase {
        name: "FocusRing"
        when: windowShown

        function test_ringOnlyWhereTheKeyboardMovedTheFocus_data() {
            return [
                { tag: "clicked, focus handed on", click: true, ring: false },
                { tag: "Space, focus handed on", key: Qt.Key_Space, ring: true },
                { tag: "Return, focus handed on", key: Qt.Key_Return, ring: true },
                { tag: "clicked, then Tab back onto it", click: true, thenTab: true, ring: true }
            ]
        }

        // The control the focus was handed to shows a ring only when a key set that off.
        function test_ringOnlyWhereTheKeyboardMovedTheFocus(data) {
            const row = createTemporaryObject(handOnComponent, root)
            const giver = findChild(row, "giver")
            const taker = findChild(row, "taker")
            if (data.click) {
                mouseClick(giver)
            } else {
                giver.forceActiveFocus()
                keyClick(data.key)
            }
            verify(taker.activeFocus)
            if (data.thenTab) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                keyClick(Qt.Key_Tab)
                verify(taker.activeFocus)
            }
            const ring = findChild(taker, "focusRing")
            compare(ring !== null && ring.visible, data.ring)
        }
    }

    TestCase {
        name: "KeyFocusOutline"
        when: windowShown

        function test_ringOnlyWhereTheKeyboardMovedTheFocus_data() {
            return [
                { tag: "clicked, focus handed on", click: true, ring: false },
                { tag: "Return, focus handed on", key: Qt.Key_Return, ring: true },
                { tag: "clicked, then a key", click: true, thenKey: Qt.Key_Down, ring: true },
                { tag: "clicked, then Tab back onto it", click: true, thenTab: true, ring: true }
            ]
        }

        function test_ringOnlyWhereTheKeyboardMovedTheFocus(data) {
            const row = createTemporaryObject(handOnToStopComponent, root)
            const giver = findChild(row, "giver")
            const stop = findChild(row, "stop")
            if (data.click) {
                mouseClick(giver)
            } else {
                giver.forceActiveFocus()
                keyClick(data.key)
            }
            verify(stop.activeFocus)
            if (data.thenKey)
                keyClick(data.thenKey)
            if (data.thenTab) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                keyClick(Qt.Key_Tab)
                verify(stop.activeFocus)
            }
            compare(findChild(stop, "focusRing").visible, data.ring)
        }
    }

    TestCase {
        name: "WeekBlockRing"
        when: windowShown

        function test_ringOnlyWhereTheKeyboardMovedTheFocus_data() {
            return [
                { tag: "clicked", click: true, ring: false },
                { tag: "Tab onto it", ring: true },
                { tag: "clicked, then a key", click: true, key: Qt.Key_Down, ring: true },
                { tag: "clicked, then Tab back onto it", click: true, thenTab: true, ring: true }
            ]
        }

        function test_ringOnlyWhereTheKeyboardMovedTheFocus(data) {
            const item = createTemporaryObject(weekBlockComponent, root)
            const block = findChild(item, "block")
            const face = findChild(item, "weekBlockFace")
            verify(face !== null)
            if (data.click) {
                mouseClick(face)
            } else {
                findChild(item, "before").forceActiveFocus()
                keyClick(Qt.Key_Tab)
            }
            verify(block.activeFocus)
            if (data.key)
                keyClick(data.key)
            if (data.thenTab) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                keyClick(Qt.Key_Tab)
                verify(block.activeFocus)
            }
            compare(face.ringShown, data.ring)
        }
    }

    TestCase {
        name: "PillActionButton"
        when: windowShown

        function cleanup() { Theme.dark = false }

        function test_looksFollowTheSetAndTheMode_data() {
            return [
                { tag: "filled, light", filled: true, dark: false },
                { tag: "filled, dark", filled: true, dark: true },
                { tag: "outlined, light", filled: false, dark: false },
                { tag: "outlined, dark", filled: false, dark: true }
            ]
        }

        function test_looksFollowTheSetAndTheMode(data) {
            Theme.dark = data.dark
            const pill = createTemporaryObject(pillComponent, root,
                                               { filled: data.filled, icon: IconKind.Check })
            const body = findChild(pill, "pressableBody")
            const label = findChild(pill, "pillLabel")
            compare(pill.height, 50)
            compare(body.radius, 25)
            compare(body.color, data.filled ? Theme.ink : Theme.card)
            compare(body.border.width, data.filled ? 0 : 1)
            if (!data.filled)
                compare(body.border.color, Theme.line)
            compare(label.color, data.filled ? Theme.canvas : Theme.ink)
            compare(findChild(pill, "pillIcon").color, label.color)
            verify(label.color !== body.color)
        }

        function test_widthIsLabelPlusPadding_data() {
            return [
                { tag: "label only", text: "Later", icon: IconKind.None, padding: 40 },
                { tag: "with icon", text: "Plan study", icon: IconKind.Calendar, padding: 62 }
            ]
        }

        function test_widthIsLabelPlusPadding(data) {
            const pill = createTemporaryObject(pillComponent, root, { text: data.text, icon: data.icon })
            const label = findChild(pill, "pillLabel")
            compare(pill.width, Math.ceil(label.implicitWidth) + data.padding)
            const content = findChild(pill, "pillContent")
            const left = content.mapToItem(pill, 0, 0).x
            verify(Math.abs(left - (pill.width - content.width - left)) <= 1, left)
        }

        function test_aLongerLabelWidensThePillAndKeepsItCentred() {
            const pill = createTemporaryObject(pillComponent, root, { text: "Done", icon: IconKind.Check })
            const before = pill.width
            pill.text = "Done!"
            verify(pill.width > before)
            const content = findChild(pill, "pillContent")
            const left = content.mapToItem(pill, 0, 0).x
            verify(Math.abs(left - (pill.width - content.width - left)) <= 1, left)
        }

        function test_readsItsDescriptionNotItsLabel() {
            const pill = createTemporaryObject(pillComponent, root,
                                               { text: "Done", description: "Mark Essay done" })
            compare(pill.Accessible.name, "Mark Essay done")
            compare(findChild(pill, "pillLabel").Accessible.name, "Done")
        }
    }

    TestCase {
        name: "UpFirstActions"
        when: windowShown

        function shown(row) {
            const names = []
            for (const name of ["doneAction", "planStudyAction", "studyPlannedAction",
                                "reviewAction", "laterAction"]) {
                if (findChild(row, name).visible)
                    names.push(name)
            }
            return names.join(",")
        }

        function test_buttonsFitTheTask_data() {
            return [
                { tag: "work alone", exam: false, more: false, planned: false, shown: "doneAction" },
                { tag: "work among others", exam: false, more: true, planned: false,
                  shown: "doneAction,laterAction" },
                { tag: "exam ahead alone", exam: true, more: false, planned: false,
                  shown: "planStudyAction,reviewAction" },
                { tag: "exam ahead among others", exam: true, more: true, planned: false,
                  shown: "planStudyAction,laterAction" },
                { tag: "planned exam alone", exam: true, more: false, planned: true,
                  shown: "studyPlannedAction,reviewAction" },
                { tag: "planned exam among others", exam: true, more: true, planned: true,
                  shown: "studyPlannedAction,laterAction" },
                { tag: "planned flag without an exam ahead", exam: false, more: false, planned: true,
                  shown: "doneAction" }
            ]
        }

        function test_buttonsFitTheTask(data) {
            // Wider than its pills, as in a card: they keep to the left, 10 px apart.
            const row = createTemporaryObject(actionsComponent, root,
                                              { examAhead: data.exam, hasMore: data.more,
                                                studyPlanned: data.planned, width: 700 })
            compare(shown(row), data.shown)
            // Start-aligned, 10 px apart, each at its own width.
            let x = 0
            for (const name of data.shown.split(",")) {
                const pill = findChild(row, name)
                compare(pill.x, x)
                compare(pill.width, pill.minimumWidth)
                x += pill.width + 10
            }
            compare(row.minimumWidth, x - 10)
            compare(row.height, 50)
        }

        // Today's card holds 50 px pills with 16 px labels; the Tasks page's card 44 px ones with
        // 15 px labels, each still its label plus 62 px (40 px for Later) wide.
        function test_pillHeightFollowsTheCard_data() {
            return [
                { tag: "Today", tall: true, height: 50, label: 16 },
                { tag: "Tasks", tall: false, height: 44, label: 15 }
            ]
        }

        function test_pillHeightFollowsTheCard(data) {
            const row = createTemporaryObject(actionsComponent, root,
                                              { examAhead: false, hasMore: true, tall: data.tall, width: 700 })
            compare(row.height, data.height)
            for (const name of ["doneAction", "laterAction"]) {
                const pill = findChild(row, name)
                const label = findChild(pill, "pillLabel")
                compare(pill.height, data.height)
                compare(pill.radius, data.height / 2)
                compare(label.font.pixelSize, data.label)
                compare(pill.width, Math.ceil(label.implicitWidth) + (name === "laterAction" ? 40 : 62))
            }
        }

        function test_eachButtonRaisesItsSignalWithTheCurrentId_data() {
            return [
                { tag: "done", button: "doneAction", exam: false, more: true, signal: "completeTaskSoon" },
                { tag: "later", button: "laterAction", exam: false, more: true, signal: "deferItem" },
                { tag: "plan study", button: "planStudyAction", exam: true, more: false, planned: false,
                  signal: "planStudy" },
                { tag: "study planned", button: "studyPlannedAction", exam: true, more: false,
                  planned: true, signal: "openTask" },
                { tag: "review", button: "reviewAction", exam: true, more: false, signal: "openTask" }
            ]
        }

        function test_eachButtonRaisesItsSignalWithTheCurrentId(data) {
            const row = createTemporaryObject(actionsComponent, root,
                                              { examAhead: data.exam, hasMore: data.more,
                                                studyPlanned: data.planned === true })
            const spies = {}
            for (const name of ["completeTaskSoon", "deferItem", "openTask", "planStudy"]) {
                spies[name] = createTemporaryObject(spyComponent, root, { target: row, signalName: name })
            }
            row.taskId = "t2"
            mouseClick(findChild(row, data.button))
            for (const name in spies)
                compare(spies[name].count, name === data.signal ? 1 : 0, name)
            compare(spies[data.signal].signalArguments[0][0], "t2")
        }

        function test_doneReadsDoneBangWhileLeavingAndTheOthersMoveAlong() {
            const row = createTemporaryObject(actionsComponent, root, { hasMore: true })
            const done = findChild(row, "doneAction")
            const later = findChild(row, "laterAction")
            const laterX = later.x
            row.leaving = true
            compare(findChild(done, "pillLabel").text, "Done!")
            compare(done.Accessible.name, "Mark Essay done")
            tryVerify(() => later.x > laterX, 20000)
            compare(later.x, done.width + 10)
        }

        // The next task takes the row: Done hands the keyboard to the card's Open, as one more
        // key press must not complete that task too; Later keeps it, to put off the next too.
        function test_theNextTaskTakesTheRow_data() {
            return [
                { tag: "done", button: "doneAction", lands: "upFirstOpener" },
                { tag: "later", button: "laterAction", lands: "laterAction" },
            ]
        }

        function test_theNextTaskTakesTheRow(data) {
            const row = createTemporaryObject(actionsComponent, root, { hasMore: true })
            findChild(row, data.button).forceActiveFocus(Qt.TabFocusReason)
            row.taskId = "t2"
            compare(root.Window.activeFocusItem.objectName, data.lands)
        }

        function test_focusLeavesWithARemovedButton() {
            const row = createTemporaryObject(actionsComponent, root, { examAhead: true })
            const plan = findChild(row, "planStudyAction")
            plan.forceActiveFocus()
            verify(plan.activeFocus)
            row.studyPlanned = true
            verify(!plan.activeFocus)
        }
    }
    TestCase {
        name: "TidyNotePane"
        when: windowShown

        // An empty version reads as the reader's hint (the list's footer, made only in its view).
        function test_anEmptyNoteShowsTheHint() {
            const pane = createTemporaryObject(tidyPaneComponent, root)
            const hint = findChild(pane, "emptyNoteHint")
            verify(hint !== null)
            verify(hint.visible)
            verify(hint.text.startsWith("This note is empty."))
        }

        // The pane takes the keyboard to scroll the note; its frame, borderless at rest, shows
        // that it has it.
        function test_theFrameShowsTheKeyboard() {
            const pane = createTemporaryObject(tidyPaneComponent, root)
            const reader = findChild(pane, "tidyReader")
            const frame = reader.parent
            compare(frame.border.width, 0)
            reader.forceActiveFocus()
            compare(frame.border.width, 2)
            verify(Qt.colorEqual(frame.border.color, Theme.accentInk))
            reader.focus = false
            compare(frame.border.width, 0)
        }
    }
    TestCase {
        name: "ItemTree"
        when: windowShown

        function test_withinFollowsEachParentAsQmlReadsIt_data() {
            return [
                { tag: "an item inside another", item: "inner", ancestor: "outer", within: true },
                { tag: "the item itself", item: "middle", ancestor: "middle", within: true },
                { tag: "its ancestor", item: "outer", ancestor: "inner", within: false },
                { tag: "a sibling's child", item: "inner", ancestor: "sibling", within: false },
                { tag: "a popup, in the item it stands over", item: "popup", ancestor: "outer",
                  within: true },
                { tag: "no item", item: "", ancestor: "outer", within: false },
                { tag: "inside no item", item: "inner", ancestor: "", within: false }
            ]
        }

        function test_withinFollowsEachParentAsQmlReadsIt(data) {
            const nest = createTemporaryObject(nestComponent, root)
            const named = (name) => name === "" ? null : name === "outer" ? nest : findChild(nest, name)
            const item = named(data.item)
            const ancestor = named(data.ancestor)
            verify(data.item === "" || item !== null)
            compare(ItemTree.within(item, ancestor), data.within)
        }

        // A control destroyed since it was last seen lies inside nothing.
        function test_aDestroyedItemLiesInsideNothing() {
            const nest = createTemporaryObject(nestComponent, root)
            let inner = findChild(nest, "inner")
            verify(ItemTree.within(inner, nest))
            inner.destroy()
            tryVerify(() => !ItemTree.within(inner, nest))
        }
    }

    TestCase {
        name: "SwitchRow"
        when: windowShown

        function test_heightFollowsTheDescription_data() {
            return [
                { tag: "no description", hint: "", shown: false },
                { tag: "one line", hint: "Off Today and the week, but its record stays.", shown: true },
                { tag: "many lines", hint: "Off Today and the week. ".repeat(12), shown: true }
            ]
        }

        // An empty description takes no room: the row is its title and 6 px above and below;
        // a long one wraps, the row grows, and the switch stays in its middle.
        function test_heightFollowsTheDescription(data) {
            const row = createTemporaryObject(switchRowComponent, root, { hint: data.hint })
            const title = findChild(row, "switchTitle")
            const description = findChild(row, "switchDescription")
            const track = findChild(row, "switchTrack")
            compare(description.visible, data.shown)
            const texts = title.height + (data.shown ? 1 + description.height : 0)
            compare(row.implicitHeight, Math.max(26, texts) + 12)
            if (data.tag === "many lines") verify(description.lineCount > 1)
            fuzzyCompare(track.y + track.height / 2, row.height / 2, 0.5)
        }

        // A click gives it the keyboard and asks once; the look waits for the owner. The ring
        // the keyboard shows has its own 12 px corners inside the row's 14.
        function test_asksWithoutFlippingAndRingsWithItsOwnCorners() {
            const row = createTemporaryObject(switchRowComponent, root)
            const spy = createTemporaryObject(spyComponent, root, { target: row, signalName: "activated" })
            mouseClick(row)
            compare(spy.count, 1)
            verify(row.activeFocus)
            compare(row.checked, false)
            compare(row.Accessible.checked, false)
            keyClick(Qt.Key_Space)
            compare(spy.count, 2)
            keyClick(Qt.Key_A)
            compare(spy.count, 2)
            const ring = findChild(row, "focusRing")
            verify(ring !== null && ring.visible)
            compare(ring.radius, 12)
        }
    }
}
