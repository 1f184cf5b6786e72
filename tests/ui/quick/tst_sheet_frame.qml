import QtQuick
import QtTest
import QuillMark

// The shared sheet frame built alone over a button standing for the page: its size rules, where
// the keyboard lands when it opens, Tab staying inside it, and what closes it.
Item {
    id: root

    width: 1000
    height: 700

    PushButton {
        id: pageButton
        text: "On the page"
    }

    Component {
        id: frameComponent

        SheetFrame {
            width: root.width
            height: root.height
            title: "New assignment"
            maxWidth: 700

            PushButton { objectName: "first"; text: "First" }
            PushButton { objectName: "second"; text: "Second" }

            footer: PushButton { objectName: "save"; text: "Save" }
        }
    }

    // A sheet whose step draws its own title, which holds the keyboard in the frame's stead.
    Component {
        id: steppedComponent

        SheetFrame {
            width: root.width
            height: root.height
            title: ""
            titleHolder: stepTitle
            closeCorner: 16
            maxWidth: 440

            Text {
                id: stepTitle
                objectName: "stepTitle"
                text: "Nice, nothing to log"
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PushButton { objectName: "first"; text: "Back to Today" }
        }
    }

    // A step whose middle control can be disabled, hidden or destroyed while it has the keyboard.
    Component {
        id: stepComponent

        SheetFrame {
            id: stepFrame
            width: root.width
            height: root.height
            title: "Add grade"
            maxWidth: 700

            property bool middleEnabled: true
            property bool middleShown: true
            property int middleCount: 1
            property bool lastEnabled: true
            // A row of several controls that goes as a whole (a removed meeting row).
            property int rowCount: 0

            PushButton { objectName: "first"; text: "First" }
            Repeater {
                model: stepFrame.middleCount
                PushButton {
                    objectName: "middle"
                    text: "Save & add another"
                    enabled: stepFrame.middleEnabled
                    visible: stepFrame.middleShown
                }
            }
            Repeater {
                model: stepFrame.rowCount
                Row {
                    PushButton { objectName: "removeRow"; text: "Remove" }
                    PushButton { objectName: "rowLabel"; text: "Label" }
                }
            }
            // Rows that each remove themselves (meeting rows): the remove first, then the
            // row's main control.
            Repeater {
                model: removableRows
                Row {
                    id: removable
                    required property string key
                    PushButton { objectName: "remove" + removable.key; text: "Remove"; destructive: true }
                    PushButton { objectName: "label" + removable.key; text: "Label" }
                }
            }
            // Checklist steps: a tick that changes its step, then a remove.
            Repeater {
                model: stepRows
                Row {
                    id: stepRow
                    required property string key
                    Pressable { objectName: "tick" + stepRow.key; width: 40; height: 40; changesRow: true }
                    PushButton { objectName: "removeStep" + stepRow.key; text: "Remove"; destructive: true }
                }
            }
            // Rows made anew whenever the list changes, inside a loader (a focus scope of its
            // own, where the keyboard falls when its control goes).
            property var blocks: []
            Loader {
                sourceComponent: Column {
                    Repeater {
                        model: stepFrame.blocks
                        PushButton {
                            required property string modelData
                            objectName: "removeBlock" + modelData
                            text: "Remove"
                            destructive: true
                        }
                    }
                }
            }
            PushButton { objectName: "third"; text: "Third" }

            footer: PushButton { objectName: "save"; text: "Save"; enabled: stepFrame.lastEnabled }
        }
    }

    // Two steps, each with its own footer button at the same place ("Next", then "Back"), as
    // the timetable and handout sheets have; the second names no start, the first names its
    // text field when `namedStart` is set.
    Component {
        id: twoStepComponent

        SheetFrame {
            id: twoStepFrame
            width: root.width
            height: root.height
            title: "Paste your timetable"
            maxWidth: 700

            property bool second: false
            property bool namedStart: false

            step: second ? "review" : "paste"
            stepStart: !second && namedStart ? pasteSecond : null

            Column {
                visible: !twoStepFrame.second
                PushButton { objectName: "pasteFirst"; text: "Use example table" }
                TextArea { id: pasteSecond; objectName: "pasteSecond"; width: 300; height: 80; label: "Timetable text" }
            }
            Column {
                visible: twoStepFrame.second
                PushButton { objectName: "reviewFirst"; text: "Leave out row 1" }
            }

            footer: [
                PushButton {
                    objectName: "cancel"
                    visible: !twoStepFrame.second
                    text: "Cancel"
                },
                PushButton {
                    objectName: "next"
                    visible: !twoStepFrame.second
                    text: "Review classes"
                    onActivated: twoStepFrame.second = true
                },
                PushButton {
                    objectName: "back"
                    visible: twoStepFrame.second
                    text: "Back"
                    onActivated: twoStepFrame.second = false
                },
                PushButton {
                    objectName: "add"
                    visible: twoStepFrame.second
                    text: "Add selected meetings"
                }
            ]
        }
    }

    ListModel { id: removableRows }
    ListModel { id: stepRows }

    Component {
        id: tallComponent

        SheetFrame {
            width: root.width
            height: root.height
            title: "Long"
            maxWidth: 440

            Rectangle { width: 100; height: 2000; color: "transparent" }
        }
    }

    // Rows added above a focused button push it down the body.
    Component {
        id: growingComponent

        SheetFrame {
            id: growingFrame
            width: root.width
            height: root.height
            title: "Edit class"
            maxWidth: 700

            property int rowCount: 1

            Repeater {
                model: growingFrame.rowCount
                Rectangle { width: 100; height: 150; color: "transparent" }
            }
            PushButton { objectName: "addRow"; text: "Add another meeting time" }
        }
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    FrameTestCase {
        name: "SheetFrame"
        when: windowShown

        function open(component) {
            const frame = createTemporaryObject(component || frameComponent, root)
            closeSpy.clear()
            closeSpy.target = frame
            frame.takeFocus()
            frame.entered = true
            return frame
        }

        function test_size_data() {
            return [
                { tag: "wide window", width: 1000, height: 700, card: 700 },
                { tag: "narrow window", width: 600, height: 700, card: 552 }
            ]
        }

        // The card is min(window - 48, its maximum) wide, and a tall body stops it 24 px short
        // of the window's top and bottom edges and scrolls.
        function test_size(data) {
            root.width = data.width
            root.height = data.height
            const frame = open()
            compare(frame.cardWidth, data.card)
            const tall = open(tallComponent)
            compare(tall.cardHeight, data.height - 48)
            const body = findChild(tall, "sheetBody")
            verify(body.contentHeight > body.height)
            root.width = 1000
            root.height = 700
        }

        // A scrolling body's sections keep the scroll bar's 14 px lane whether or not the bar
        // shows; the whole width the body gives leaves the bar its room only while it scrolls.
        function test_scrollBarLane_data() {
            return [
                { tag: "short body", component: frameComponent, lane: 14, full: 0 },
                { tag: "tall body", component: tallComponent, lane: 14, full: 14 }
            ]
        }

        function test_scrollBarLane(data) {
            const frame = open(data.component)
            waitForFrame(frame)
            compare(frame.laneWidth, frame.innerWidth - data.lane)
            compare(frame.fullWidth, frame.innerWidth - data.full)
        }

        // The title takes the keyboard: Close is not armed, no ring shows, and Space and Return
        // close nothing.
        function test_opensOnTheTitleNotOnClose() {
            pageButton.forceActiveFocus()
            const frame = open()
            const close = findChild(frame, "closeButton")
            verify(findChild(frame, "sheetTitle").activeFocus)
            verify(!close.activeFocus)
            const ring = findChild(close, "focusRing")
            verify(ring === null || !ring.visible)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(closeSpy.count, 0)
        }

        function test_titleIsNeverSilent_data() {
            return [
                { tag: "titled", component: frameComponent, holder: "sheetTitle",
                  spoken: "New assignment" },
                // A sheet whose steps draw their own title leaves the frame's empty.
                { tag: "untitled step", component: steppedComponent, holder: "stepTitle",
                  spoken: "Nice, nothing to log" }
            ]
        }

        // The keyboard opens on the title where it is drawn: a screen reader reads it there, and
        // no empty title of the frame's is read beside it. Tab goes on to the round Close.
        function test_titleIsNeverSilent(data) {
            const frame = open(data.component)
            const title = findChild(frame, data.holder)
            verify(title.activeFocus)
            compare(title.Accessible.name, data.spoken)
            compare(title.text, data.spoken)
            compare(findChild(frame, "sheetTitle").Accessible.ignored, data.holder !== "sheetTitle")
            keyClick(Qt.Key_Tab)
            verify(findChild(frame, "closeButton").activeFocus)
        }

        function test_escapeAndCloseAndScrimClose() {
            const frame = open()
            keyClick(Qt.Key_Escape)
            compare(closeSpy.count, 1)
            mouseClick(findChild(frame, "closeButton"))
            compare(closeSpy.count, 2)
            mouseClick(frame, 5, 5)
            compare(closeSpy.count, 3)
            // A click on the card itself closes nothing.
            const card = findChild(frame, "sheetCard")
            mouseClick(card, card.width / 2, card.height - 4)
            compare(closeSpy.count, 3)
        }

        function test_tabGoesRoundTheSheet_data() {
            return [
                { tag: "forward", key: Qt.Key_Tab, modifiers: Qt.NoModifier,
                  order: ["closeButton", "first", "second", "save", "closeButton", "first"] },
                { tag: "backward", key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier,
                  order: ["save", "second", "first", "closeButton", "save"] }
            ]
        }

        // The page's button below is never reached; the ring shows once Tab has moved.
        function test_tabGoesRoundTheSheet(data) {
            pageButton.forceActiveFocus()
            const frame = open()
            for (const name of data.order) {
                keyClick(data.key, data.modifiers)
                const item = findChild(frame, name)
                verify(item.activeFocus, name)
                verify(!pageButton.activeFocus)
            }
            verify(findChild(findChild(frame, data.order[data.order.length - 1]), "focusRing").visible)
        }
    
        function test_focusStaysInTheSheetWhenItsControlGoesAway_data() {
            return [
                { tag: "disabled", focused: "middle", change: { middleEnabled: false }, next: "third" },
                { tag: "hidden", focused: "middle", change: { middleShown: false }, next: "third" },
                { tag: "destroyed", focused: "middle", change: { middleCount: 0 }, next: "third" },
                // The Tab stop after it went with it: the next one left takes the keyboard.
                { tag: "destroyed with its row", start: { rowCount: 1 }, focused: "removeRow",
                  change: { rowCount: 0 }, next: "third" },
                // Never onto the like of a control that removed its row: onto the next row's main
                // control, or past rows that hold nothing else.
                { tag: "a row that removed itself", rows: ["A", "B"], focused: "removeA",
                  remove: 0, next: "labelB" },
                { tag: "the last row that removed itself", rows: ["A", "B"], focused: "removeB",
                  remove: 1, next: "third" },
                // A row whose every control changes it (a step's tick, its remove): past it.
                { tag: "a step removed before another step", steps: ["A", "B"], focused: "removeStepA",
                  removeStep: 0, next: "third" },
                { tag: "fallen onto a loader as its rows are made anew", start: { blocks: ["A", "B"] },
                  focused: "removeBlockA", change: { blocks: ["B"] }, next: "third" },
                // The last control of the step goes round to the sheet's first.
                { tag: "last one disabled", focused: "save", change: { lastEnabled: false }, next: "closeButton" }
            ]
        }

        // The keyboard never falls behind the scrim: it goes on to the next control of the
        // sheet, and Tab from there still goes round the sheet alone.
        function test_focusStaysInTheSheetWhenItsControlGoesAway(data) {
            pageButton.forceActiveFocus()
            const frame = open(stepComponent)
            for (const key in data.start ?? {}) frame[key] = data.start[key]
            removableRows.clear()
            for (const key of data.rows ?? []) removableRows.append({ key: key })
            stepRows.clear()
            for (const key of data.steps ?? []) stepRows.append({ key: key })
            const target = findChild(frame, data.focused)
            while (!target.activeFocus) keyClick(Qt.Key_Tab)
            for (const key in data.change ?? {}) frame[key] = data.change[key]
            if (data.remove !== undefined) removableRows.remove(data.remove)
            if (data.removeStep !== undefined) stepRows.remove(data.removeStep)
            tryVerify(() => findChild(frame, data.next).activeFocus, 5000, data.next)
            for (let i = 0; i < 8; ++i) {
                keyClick(Qt.Key_Tab)
                verify(frame.holds(root.Window.activeFocusItem))
                verify(!pageButton.activeFocus)
            }
        }

        function test_newStepTakesTheKeyboard_data() {
            return [
                { tag: "forward by key", from: "next", key: Qt.Key_Space, lands: "reviewFirst" },
                { tag: "back by key", second: true, from: "back", key: Qt.Key_Return, lands: "pasteFirst" },
                { tag: "back to a named start", second: true, named: true, from: "back",
                  key: Qt.Key_Space, lands: "pasteSecond" },
                { tag: "forward by click", from: "next", click: true, lands: "reviewFirst" }
            ]
        }

        // The button that changed the step goes with it: the keyboard goes to the new step's
        // first control (or the one named), never to the button now in its place, so further
        // Returns do not go on to discard the step.
        function test_newStepTakesTheKeyboard(data) {
            const frame = open(twoStepComponent)
            frame.second = !!data.second
            frame.namedStart = !!data.named
            const from = findChild(frame, data.from)
            while (!from.activeFocus) keyClick(Qt.Key_Tab)
            if (data.click) mouseClick(from)
            else keyClick(data.key)
            // A field has the keyboard when its input has it.
            const holds = () => {
                const item = findChild(frame, data.lands)
                return item.inputFocused ?? item.activeFocus
            }
            tryVerify(holds, 5000, data.lands)
            // It stays there once things have settled.
            wait(50)
            verify(holds(), data.lands)
        }

        function test_focusedControlStaysInViewWhenTheContentMoves_data() {
            return [
                { tag: "rows added above", rows: 5 },
                { tag: "rows added, then taken away", rows: 5, back: 1 }
            ]
        }

        // The keyboard's control, pushed past the body's fold by what grows above it, is
        // scrolled back into view.
        function test_focusedControlStaysInViewWhenTheContentMoves(data) {
            const frame = open(growingComponent)
            const body = findChild(frame, "sheetBody")
            const add = findChild(frame, "addRow")
            while (!add.activeFocus) keyClick(Qt.Key_Tab)
            frame.rowCount = data.rows
            if (data.back !== undefined) {
                waitForFrame(frame)
                frame.rowCount = data.back
            }
            // The column lays its rows out on the next frame.
            waitForFrame(frame)
            tryVerify(() => {
                const top = add.mapToItem(body, 0, 0).y
                return top >= 0 && top + add.height <= body.height
            }, 1000, "the focused button lies within the body")
            verify(add.activeFocus)
        }

        // Focus taken by a click shows no ring; Tab onto the same control shows it.
        function test_ringOnlyForTheKeyboard() {
            const frame = open()
            const first = findChild(frame, "first")
            mouseClick(first)
            verify(first.activeFocus)
            const ring = findChild(first, "focusRing")
            verify(ring === null || !ring.visible)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(first.activeFocus)
            verify(findChild(first, "focusRing").visible)
        }
    }
}
