import QtQuick
import QtTest
import QuillMark

// Rows that delete themselves leave quietly: a row taken off its list as it is removed must not
// complain about the parent it no longer has.
Item {
    id: root

    width: 500
    height: 400

    ListModel { id: grades }
    ListModel { id: steps }
    ListModel { id: blocks }
    ListModel { id: bands }

    Column {
        width: root.width

        Repeater {
            model: grades
            delegate: GradeRow {
                width: 400
                onDeleteGrade: (key) => grades.remove(0)
            }
        }
        Repeater {
            model: steps
            delegate: TaskFormStepRow { width: 400 }
        }
        Repeater {
            model: blocks
            delegate: PlanRemoveRow { width: 400 }
        }
        Repeater {
            model: bands
            delegate: ScaleBandRow { width: 400 }
        }
    }

    FrameTestCase {
        name: "RowsRemoved"
        when: windowShown

        // A list that updates its rows in place hands a row the next row's data before the
        // last row goes: a grade can lose its kind on the way out.
        function test_removed_data() {
            return [
                { tag: "a grade losing its kind, then removed", model: grades, change: ["kindLabel", ""],
                  row: { key: "g0", title: "Quiz 2", kindLabel: "Quiz", detail: "Oct 2", scoreText: "8/10",
                         percentText: "80%" } },
                { tag: "a grade with its kind", model: grades,
                  row: { key: "g1", title: "Midterm", kindLabel: "Exam", detail: "Oct 3 · 20%",
                         scoreText: "41/50", percentText: "82%" } },
                { tag: "a grade without a kind", model: grades,
                  row: { key: "g2", title: "Lab", kindLabel: "", detail: "Oct 4", scoreText: "9/10",
                         percentText: "90%" } },
                { tag: "a step of the task form", model: steps, row: { title: "Outline", done: false } },
                { tag: "a planned study block", model: blocks,
                  row: { text: "Mon 10:00", removeName: "Remove block Mon 10:00" } },
                { tag: "a band of the grading scale", model: bands,
                  row: { letter: "A", minimum: "93", points: "4.0" } },
            ]
        }

        function test_removed(data) {
            data.model.clear()
            data.model.append(data.row)
            waitForFrame(root)
            failOnWarning(/./)
            if (data.change) data.model.setProperty(0, data.change[0], data.change[1])
            data.model.remove(0)
            // Until the removed row is destroyed.
            wait(20)
            compare(data.model.count, 0)
        }
    }
}
