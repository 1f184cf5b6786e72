import QtQuick
import QtTest
import QuillMark

// Cards held down by the pointer: the whole card shrinks to 0.97 about its centre, its shadow and
// the outline of a chosen card with it, so nothing of it is left standing at its full size.
Item {
    id: root

    width: 900
    height: 700

    property taskListRow task
    property signInState rec
    property focusView session

    Component {
        id: taskCardComponent
        TaskWidgetCard { width: 240; record: root.task; completingId: "" }
    }
    Component {
        id: taskLineComponent
        TaskListLine { width: 600; record: root.task; completingId: "" }
    }
    Component {
        id: tileComponent
        SectionTileCard {
            width: 200
            height: 150
            selected: true
            entry: ({ id: "grades", title: "Grades", caption: "This term's GPA", value: "3.71",
                      tint: Theme.tintViolet, icon: IconKind.Check })
        }
    }
    Component {
        id: profileComponent
        ProfileSummaryCard { width: 380; height: implicitHeight; record: root.rec; selected: true }
    }
    Component {
        id: newMenuComponent
        NewMenuCard { key: "task:exam"; label: "Exam"; index: 0; entered: true }
    }
    Component {
        id: focusComponent
        FocusOptions { width: 400; view: root.session }
    }

    FrameTestCase {
        name: "CardPress"
        when: windowShown

        function init() { Theme.reduceMotion = true }
        function cleanup() {
            Theme.reduceMotion = false
            Theme.dark = false
        }

        // Every drawn shadow under `item`, and the items named `names`.
        function decorations(item, names, found) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.hasOwnProperty("blur") && child.hasOwnProperty("margin")
                        || names.indexOf(child.objectName) >= 0)
                    found.push(child)
                decorations(child, names, found)
            }
            return found
        }
        // The item's box as the window draws it.
        function drawn(item) {
            const a = item.mapToItem(root, 0, 0)
            const b = item.mapToItem(root, item.width, item.height)
            return { width: b.x - a.x, height: b.y - a.y, cx: (a.x + b.x) / 2, cy: (a.y + b.y) / 2 }
        }

        function test_press_shrinks_the_whole_card_data() {
            return [
                { tag: "task widget card", component: taskCardComponent, press: "taskOpen",
                  names: [], least: 1 },
                { tag: "chosen section tile", component: tileComponent,
                  press: "sectionTile_grades", names: ["tileHalo"], least: 2 },
                { tag: "chosen profile card", component: profileComponent, press: "profileCard",
                  names: ["profileCardHalo"], least: 2 },
                { tag: "New menu card", component: newMenuComponent, press: "newMenuCard",
                  names: [], least: 1 },
                { tag: "chosen focus mode", component: focusComponent, press: "modeLabel",
                  names: [], least: 1 },
            ]
        }
        function test_press_shrinks_the_whole_card(data) {
            for (const dark of [false, true]) {
                Theme.dark = dark
                const card = createTemporaryObject(data.component, root, { x: 40, y: 40 })
                verify(card, dark ? "dark" : "light")
                let pressed = findChild(card, data.press)
                verify(pressed, data.press)
                // A label names its option; the option is the Pressable the label is drawn in.
                while (!pressed.hasOwnProperty("pressScale"))
                    pressed = pressed.parent
                // The press scale turns the control's body, which holds what it draws.
                const body = findChild(pressed, "pressableBody")
                verify(body)
                // Pointed at first: a hover lifts some shadows, and a press comes under the pointer.
                mouseMove(pressed, pressed.width / 2, pressed.height / 2)
                // What stands with the pressed card, not with its neighbours.
                const parts = decorations(pressed.parent, data.names, [])
                verify(parts.length >= data.least, "the card's shadow and outline")
                const atRest = parts.map(drawn)
                const face = drawn(body)

                mousePress(pressed, pressed.width / 2, pressed.height / 2)
                const held = drawn(body)
                fuzzyCompare(held.width, 0.97 * face.width, 0.01, "the card shrinks")
                for (let i = 0; i < parts.length; ++i) {
                    const now = drawn(parts[i])
                    const name = parts[i].objectName || "shadow " + i
                    fuzzyCompare(now.width, 0.97 * atRest[i].width, 0.01, name + " shrinks with it")
                    fuzzyCompare(now.height, 0.97 * atRest[i].height, 0.01, name + " shrinks with it")
                    // About the card's centre: what stood round it still does.
                    fuzzyCompare(now.cx - held.cx, 0.97 * (atRest[i].cx - face.cx), 0.01, name)
                    fuzzyCompare(now.cy - held.cy, 0.97 * (atRest[i].cy - face.cy), 0.01, name)
                }
                mouseRelease(pressed, pressed.width / 2, pressed.height / 2)
                fuzzyCompare(drawn(body).width, face.width, 0.01, "back at rest")
            }
        }

        // A list line held down: its row shrinks with all it draws, the tick box standing beside
        // the row's control included, so the title keeps its place beside the tick.
        function test_press_shrinks_a_task_line_with_its_tick() {
            const line = createTemporaryObject(taskLineComponent, root, { x: 40, y: 40 })
            verify(line)
            const row = findChild(line, "taskOpen")
            verify(row)
            const body = findChild(row, "pressableBody")
            const parts = ["taskTick", "taskLineTitle"].map((name) => findChild(line, name))
            for (const part of parts)
                verify(part)
            mouseMove(row, row.width / 2, row.height / 2)
            const face = drawn(body)
            const atRest = parts.map(drawn)

            mousePress(row, row.width / 2, row.height / 2)
            const held = drawn(body)
            fuzzyCompare(held.width, 0.97 * face.width, 0.01, "the row shrinks")
            for (let i = 0; i < parts.length; ++i) {
                const now = drawn(parts[i])
                const name = parts[i].objectName
                fuzzyCompare(now.width, 0.97 * atRest[i].width, 0.01, name + " shrinks with it")
                fuzzyCompare(now.cx - held.cx, 0.97 * (atRest[i].cx - face.cx), 0.01, name)
                fuzzyCompare(now.cy - held.cy, 0.97 * (atRest[i].cy - face.cy), 0.01, name)
            }
            mouseRelease(row, row.width / 2, row.height / 2)
            fuzzyCompare(drawn(parts[0]).width, atRest[0].width, 0.01, "back at rest")
        }
    }
}
