import QtQuick
import QtTest
import QuillMark

// Cards whose texts crowded each other at some widths, laid out at those widths: each text stays
// inside its card, none over another, and a Week block over another hides it in every theme.
Item {
    id: root

    width: 1200
    height: 400

    property taskListRow task
    readonly property string longTitle:
        "Gallery visit reflection essay on three paintings from the modern wing"
    readonly property string longClass: "Cellular and Molecular Biology of Eukaryotic Organisms"

    Component {
        id: taskCardComponent
        TaskWidgetCard { record: root.task; completingId: "" }
    }
    Component {
        id: todayUpFirstComponent
        UpFirstItem {
            title: "Midterm: cell membranes"
            context: root.longClass
            due: "Due tomorrow"
            urgent: true
            exam: true
            colour: 3
        }
    }
    Component {
        id: tasksUpFirstComponent
        TasksUpFirstItem {
            title: "Midterm: cell membranes"
            className: root.longClass
            due: "Due tomorrow"
            classColor: 3
            exam: true
            urgent: true
        }
    }
    Component {
        id: weekFaceComponent
        WeekBlockFace {
            width: 120
            height: 80
            shortName: "BIO 201"
            time: "9:00"
            joinable: false
            ringShown: false
        }
    }

    // The rectangle of `item` in the coordinates of `frame`.
    function box(item, frame) {
        const at = item.mapToItem(frame, 0, 0)
        return { x: at.x, y: at.y, right: at.x + item.width, bottom: at.y + item.height }
    }

    FrameTestCase {
        name: "TaskWidgetCard"
        when: windowShown

        // Card widths of the grid from a narrow window to a wide one.
        function test_theClassLineStaysAboveTheDuePill_data() {
            const rows = []
            for (const width of [190, 200, 226, 242, 300])
                for (const title of ["Lab 4: loops", "Problem set 7: series and sequences",
                                     root.longTitle])
                    rows.push({ tag: width + " px, " + title.length + " letters", width: width,
                                title: title })
            return rows
        }

        function test_theClassLineStaysAboveTheDuePill(data) {
            root.task.title = data.title
            root.task.className = "History of Modern Art"
            root.task.dueLabel = "In 3 days"
            root.task.kind = "assignment"
            root.task.classColor = 2
            const card = createTemporaryObject(taskCardComponent, root, { width: data.width })
            verify(card)
            waitForFrame(card)
            const title = findChild(card, "taskCardTitle")
            const classLine = findChild(card, "taskCardClassLine")
            const pill = findChild(card, "taskCardPill")
            const t = box(title, card)
            const c = box(classLine, card)
            const p = box(pill, card)
            verify(t.y + title.contentHeight <= c.y,
                   "the title's lines reach " + (t.y + title.contentHeight) + ", the class line starts at " + c.y)
            verify(c.bottom <= p.y, "the class line ends at " + c.bottom + ", the pill starts at " + p.y)
            verify(p.bottom <= card.height && c.right <= card.width, "drawn outside the card")
            if (data.title === root.longTitle)
                verify(title.truncated, "the long title is not elided")
        }
    }

    FrameTestCase {
        name: "UpFirstDetailLine"
        when: windowShown

        // The item in Today's side column, its single column and the Tasks page's card, from
        // narrow to wide.
        function test_aLongClassGivesWayToTheDueLabel_data() {
            const rows = []
            for (const width of [300, 419, 520, 900]) {
                rows.push({ tag: "Today, " + width + " px", component: todayUpFirstComponent,
                            width: width })
                rows.push({ tag: "Tasks, " + width + " px", component: tasksUpFirstComponent,
                            width: width })
            }
            return rows
        }

        function test_aLongClassGivesWayToTheDueLabel(data) {
            const item = createTemporaryObject(data.component, root, { width: data.width })
            verify(item)
            waitForFrame(item)
            const name = findChild(item, "upFirstClass")
            const due = findChild(item, "upFirstDue")
            const n = box(name, item)
            const d = box(due, item)
            verify(n.x + name.contentWidth <= d.x, "the class runs into the due label")
            verify(d.x + due.contentWidth <= item.width,
                   "the due label ends at " + (d.x + due.contentWidth) + " in " + item.width)
            verify(!due.truncated, "\"Due tomorrow\" is elided")
        }
    }

    FrameTestCase {
        name: "WeekBlockFace"
        when: windowShown

        function cleanup() {
            Theme.dark = false
            Theme.ocean = false
        }

        function test_aBlockHidesTheOneUnderIt_data() {
            const rows = []
            for (const theme of [{ name: "light", dark: false, ocean: false },
                                 { name: "dark", dark: true, ocean: false },
                                 { name: "ocean", dark: false, ocean: true },
                                 { name: "dark ocean", dark: true, ocean: true }])
                for (let colour = 0; colour < Theme.classColors.length; ++colour)
                    rows.push({ tag: theme.name + ", colour " + colour, dark: theme.dark,
                                ocean: theme.ocean, colour: colour })
            return rows
        }

        function test_aBlockHidesTheOneUnderIt(data) {
            Theme.dark = data.dark
            Theme.ocean = data.ocean
            const face = createTemporaryObject(weekFaceComponent, root, { classColor: data.colour })
            verify(face)
            compare(face.color.a, 1, "the fill lets the block under it show")
            if (!data.dark)
                compare(face.color, Theme.classTint(data.colour, Theme.dark), "the light fill is its tint")
            // A face made in the other appearance follows the switch to this one.
            Theme.dark = !data.dark
            const switched = createTemporaryObject(weekFaceComponent, root, { classColor: data.colour })
            Theme.dark = data.dark
            compare(switched.color, face.color, "the fill did not follow the appearance")
        }
    }
}
