import QtQuick
import QtTest
import QuillMark

// The Week's "not yet scheduled" chips stay on one line, however many: the line scrolls sideways
// by wheel and by drag, and to each chip as the keyboard reaches it, so every class it lists can
// be seen and opened.
Item {
    id: root

    width: 500
    height: 200

    Component {
        id: classesMaker
        ListModel {}
    }

    Rectangle {
        id: before
        width: 60
        height: 20
        activeFocusOnTab: true
    }
    // Made afresh for each test, scrolled to its start, in its place between the two.
    Item {
        id: holder
        y: 30
        width: 400
        height: 100
    }
    property UnscheduledClassesSection section: null
    Component {
        id: sectionMaker
        UnscheduledClassesSection {
            width: 400
            height: implicitHeight
        }
    }
    Rectangle {
        id: after
        y: 170
        width: 60
        height: 20
        activeFocusOnTab: true
    }

    SignalSpy {
        id: opened
        target: root.section
        signalName: "addTimes"
    }

    FrameTestCase {
        name: "UnscheduledChips"
        when: windowShown

        // A box of the classes named, made after its model is filled.
        function make(names) {
            const classes = createTemporaryObject(classesMaker, root)
            for (let i = 0; i < names.length; ++i)
                classes.append({ key: "class-" + (i + 1), name: names[i] })
            if (root.section !== null)
                root.section.visible = false
            root.section = createTemporaryObject(sectionMaker, holder, { classes: classes })
            opened.clear()
            waitForFrame(root)
        }

        function init() {
            const names = []
            for (let i = 1; i <= 10; ++i)
                names.push("Seminar in Topic " + i)
            make(names)
        }

        // The chips made and shown, by the class each opens.
        function chips() {
            const found = {}
            const walk = (item) => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    const name = String(child.Accessible.name)
                    if (child.visible && name.startsWith("Add times for "))
                        found[name.substring(14)] = child
                    else
                        walk(child)
                }
            }
            walk(root.section)
            return found
        }

        // Whether `chip` lies wholly inside the box, within its 14 px padding, where it is seen.
        function inView(chip) {
            const at = chip.mapToItem(root.section, 0, 0)
            return at.x >= 14 && at.x + chip.width <= root.section.width - 14
        }

        // A point on the line of chips, in the box's coordinates.
        function onLine() {
            const first = chips()["Seminar in Topic 1"] || chips()["Ethics"]
            return first.mapToItem(root.section, first.width / 2, first.height / 2)
        }

        function test_tabReachesEveryChipInView() {
            const tenth = chips()["Seminar in Topic 10"]
            verify(tenth === undefined || !inView(tenth), "ten chips fit the box: the test shows nothing")
            before.forceActiveFocus()
            for (let i = 1; i <= 10; ++i) {
                keyClick(Qt.Key_Tab)
                const chip = root.Window.activeFocusItem
                compare(chip.Accessible.name, "Add times for Seminar in Topic " + i, "Tab " + i)
                verify(inView(chip), "chip " + i + " lies out of view")
            }
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem, after)
            for (let i = 10; i >= 1; --i) {
                keyClick(Qt.Key_Backtab)
                const chip = root.Window.activeFocusItem
                compare(chip.Accessible.name, "Add times for Seminar in Topic " + i)
                verify(inView(chip), "chip " + i + " lies out of view going back")
            }
            keyClick(Qt.Key_Space)
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "class-1")
        }

        function test_theLastChipIsReachedAndOpened_data() {
            return [
                { tag: "wheel", wheel: true },
                { tag: "drag", wheel: false }
            ]
        }

        // Scrolled by the pointer alone, the line brings the last chip into view, and a click
        // opens its class; the first chip has gone out of sight the other way.
        function test_theLastChipIsReachedAndOpened(data) {
            const at = onLine()
            const last = () => chips()["Seminar in Topic 10"]
            for (let step = 0; step < 40 && !(last() && inView(last())); ++step) {
                if (data.wheel)
                    mouseWheel(root.section, at.x, at.y, 0, -120)
                else
                    mouseDrag(root.section, root.section.width - 30, at.y, -200, 0)
                waitForFrame(root)
            }
            verify(last() !== undefined && inView(last()), "the last chip is never in view")
            const first = chips()["Seminar in Topic 1"]
            verify(first === undefined || !inView(first), "the first chip is still in view")
            mouseClick(last())
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "class-10")
        }

        // With room for every chip, the strip does not move.
        function test_fewChipsStayPut() {
            make(["Ethics", "Spanish I"])
            const first = chips()["Ethics"]
            const x = first.mapToItem(root.section, 0, 0).x
            const at = onLine()
            mouseWheel(root.section, at.x, at.y, 0, -120)
            mouseDrag(root.section, root.section.width - 30, at.y, -200, 0)
            waitForFrame(root)
            compare(first.mapToItem(root.section, 0, 0).x, x)
        }
    }
}
