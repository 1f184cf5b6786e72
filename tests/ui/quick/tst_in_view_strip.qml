import QtQuick
import QtTest
import QuillMark

// The sideways strip between two fields, its chips reused as the task form's are: it makes only
// the chips near its view; Tab and Shift+Tab go through every chip in order, never onto a kept
// one, each reached in view, and past either end to the field beside it; entered from behind,
// the keyboard lands on the last chip; an empty strip is passed over; the kept chips are let go
// once it rests; a flick away leaves the keyboard on its chip. A chip as wide as the strip is
// shown whole, its focus ring too.
Item {
    id: root

    width: 500
    height: 200

    property int chips: 300
    property int ledChips: 3
    // Every chip of the first strip as wide as the strip, as a long class name makes one.
    property bool wideChips: false

    Column {
        Rectangle {
            id: before
            width: 60
            height: 20
            activeFocusOnTab: true
        }
        InViewStrip {
            id: strip
            width: 400
            height: 40
            spacing: 8
            model: root.chips
            delegate: Rectangle {
                id: chip
                required property int index
                property bool inUse: true
                objectName: "chip" + index
                // Chips of three widths, as labels differ.
                width: root.wideChips ? strip.width : 60 + (index % 3) * 30
                height: 36
                activeFocusOnTab: false
                visible: chip.inUse
                ListView.onPooled: chip.inUse = false
                ListView.onReused: chip.inUse = true
            }
        }
        Rectangle {
            id: after
            width: 60
            height: 20
            activeFocusOnTab: true
        }
    }

    // A strip whose leading chip comes before the model's, as the note's Inbox does.
    Column {
        y: 100
        Rectangle {
            id: beforeLed
            width: 60
            height: 20
            activeFocusOnTab: true
        }
        InViewStrip {
            id: led
            width: 400
            height: 40
            spacing: 8
            model: root.ledChips
            leading: Component {
                Rectangle {
                    objectName: "leading"
                    width: 50
                    height: 36
                    activeFocusOnTab: false
                }
            }
            delegate: Rectangle {
                id: ledChip
                required property int index
                property bool inUse: true
                objectName: "chip" + index
                width: 60
                height: 36
                activeFocusOnTab: false
                visible: ledChip.inUse
                ListView.onPooled: ledChip.inUse = false
                ListView.onReused: ledChip.inUse = true
            }
        }
        Rectangle {
            id: afterLed
            width: 60
            height: 20
            activeFocusOnTab: true
        }
    }

    // The leading chip is shown first and is the strip's first stop both ways; with no other
    // chip it is the only one.
    FrameTestCase {
        name: "InViewStripLeading"
        when: windowShown

        function focused() {
            const item = root.Window.activeFocusItem
            return item === null ? "" : item === beforeLed ? "before" : item === afterLed ? "after"
                                                                       : item.objectName
        }

        function walk(keys, want) {
            for (let i = 0; i < keys.length; ++i) {
                keyClick(keys[i])
                compare(focused(), want[i], "step " + i)
            }
        }

        function test_theLeadingChipComesFirstBothWays() {
            root.ledChips = 3
            waitForFrame(root)
            beforeLed.forceActiveFocus()
            walk([Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Tab],
                 ["leading", "chip0", "chip1", "chip2", "after"])
            walk([Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab, Qt.Key_Backtab],
                 ["chip2", "chip1", "chip0", "leading", "before"])
            beforeLed.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(root.Window.activeFocusItem.mapToItem(led, 0, 0).x >= 0,
                   "the leading chip lies before the strip's view")
        }

        function ledList() {
            for (let i = 0; i < led.children.length; ++i) {
                if (led.children[i].contentItem !== undefined)
                    return led.children[i]
            }
            return null
        }

        // A chip shown by the program (the note's class) lets the strip open at its start, the
        // leading chip whole, wherever that chip fits there; one farther on is scrolled to. The
        // strip may be asked before its row has given it a width.
        function test_aShownChipLeavesTheStartInViewWhereItFits_data() {
            return [
                { tag: "first chip", chip: 0, widthAtFirst: 400, atStart: true },
                { tag: "a chip that fits", chip: 4, widthAtFirst: 400, atStart: true },
                { tag: "asked before its width", chip: 1, widthAtFirst: 0, atStart: true },
                { tag: "asked narrower", chip: 2, widthAtFirst: 120, atStart: true },
                { tag: "a chip past the view", chip: 12, widthAtFirst: 400, atStart: false },
                { tag: "past the view, asked before its width", chip: 12, widthAtFirst: 0,
                  atStart: false }
            ]
        }

        function test_aShownChipLeavesTheStartInViewWhereItFits(data) {
            root.ledChips = 30
            waitForFrame(root)
            const view = ledList()
            led.showChip(20)
            led.width = data.widthAtFirst
            led.showChip(data.chip)
            led.width = 400
            waitForFrame(root)
            const chip = view.itemAtIndex(data.chip)
            verify(chip !== null, "chip " + data.chip + " was not made")
            const x = chip.mapToItem(led, 0, 0).x
            verify(x >= 0 && x + chip.width <= led.width, "the chip lies outside the view at " + x)
            compare(view.headerItem.mapToItem(led, 0, 0).x === 0, data.atStart,
                    "the leading chip at the strip's start")
        }

        function test_aLeadingChipAloneIsStillReached() {
            root.ledChips = 0
            waitForFrame(root)
            beforeLed.forceActiveFocus()
            walk([Qt.Key_Tab, Qt.Key_Tab], ["leading", "after"])
            walk([Qt.Key_Backtab, Qt.Key_Backtab], ["leading", "before"])
        }
    }

    FrameTestCase {
        name: "InViewStrip"
        when: windowShown

        function init() {
            root.wideChips = false
            root.chips = 300
            waitForFrame(root)
        }

        function list() {
            for (let i = 0; i < strip.children.length; ++i) {
                if (strip.children[i].contentItem !== undefined)
                    return strip.children[i]
            }
            return null
        }

        function made() {
            const out = []
            const all = list().contentItem.children
            for (let i = 0; i < all.length; ++i) {
                if (all[i].index !== undefined)
                    out.push(all[i])
            }
            return out
        }

        function focusedChip() {
            const item = root.Window.activeFocusItem
            return item !== null && item.objectName.startsWith("chip") ? item : null
        }

        function expectFocusOn(index, step) {
            const chip = focusedChip()
            verify(chip !== null, step + ": the keyboard left the chips")
            compare(chip.index, index, step)
            verify(chip.visible, step + ": the keyboard is on a kept chip")
            const x = chip.mapToItem(strip, 0, 0).x
            verify(x >= 0 && x + chip.width <= strip.width,
                   step + ": chip " + index + " lies outside the view at " + x)
        }

        function test_makesOnlyTheChipsNearItsView() {
            verify(made().length > 0)
            verify(made().length < 20, "made " + made().length + " chips")
            list().contentX = 150 * 120
            waitForFrame(root)
            verify(made().length < 30, "made " + made().length + " chips")
            verify(made().some((c) => c.visible && c.index > 100))
        }

        function test_tabGoesThroughEveryChipAndOut() {
            root.chips = 60
            waitForFrame(root)
            before.forceActiveFocus()
            for (let i = 0; i < 60; ++i) {
                keyClick(Qt.Key_Tab)
                expectFocusOn(i, "Tab " + i)
            }
            keyClick(Qt.Key_Tab)
            compare(after.activeFocus, true, "Tab from the last chip")
            for (let i = 59; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                expectFocusOn(i, "Shift+Tab " + i)
            }
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            compare(before.activeFocus, true, "Shift+Tab from the first chip")
        }

        // A chip as wide as the strip is reached whole, not with the strip's margin before it.
        function test_aChipAsWideAsTheStripIsReachedWhole() {
            root.wideChips = true
            root.chips = 5
            waitForFrame(root)
            before.forceActiveFocus()
            for (let i = 0; i < 5; ++i) {
                keyClick(Qt.Key_Tab)
                expectFocusOn(i, "Tab " + i)
            }
            for (let i = 3; i >= 0; --i) {
                keyClick(Qt.Key_Backtab)
                expectFocusOn(i, "Shift+Tab " + i)
            }
        }

        // The chip reached from behind is the last of all, not the last of those made.
        function test_enteredFromBehindTheKeyboardLandsOnTheLastChip() {
            list().contentX = 0
            waitForFrame(root)
            after.forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            expectFocusOn(299, "Shift+Tab into the strip")
        }

        // As in a plain row, flicking the strip leaves the keyboard where it was.
        function test_aFlickAwayKeepsTheKeyboardOnItsChip() {
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            expectFocusOn(1, "Tab")
            for (let x = 0; x < 100 * 120; x += 150) {
                list().contentX = x
                waitForFrame(root)
            }
            const chip = focusedChip()
            verify(chip !== null, "the keyboard left the strip")
            compare(chip.index, 1)
            keyClick(Qt.Key_Tab)
            expectFocusOn(2, "Tab after the flick")
        }

        function test_anEmptyStripIsPassedOver() {
            root.chips = 0
            waitForFrame(root)
            before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(after.activeFocus, true)
            keyClick(Qt.Key_Backtab)
            compare(before.activeFocus, true)
        }

        function test_keptChipsAreLetGoOnceTheStripRests() {
            for (let x = 0; x < 40 * 120; x += 150) {
                list().contentX = x
                waitForFrame(root)
            }
            tryVerify(() => made().every((c) => c.visible), 5000,
                      "kept chips stayed made after the strip rested")
        }
    }
}
