import QtQuick
import QtTest
import QuillMark

// Controls named after the record they act on: a record without a title (an untitled grade, a
// step not typed yet, a grade in Recently Deleted) gives its kind instead, and no name ends on
// nothing; a titled record keeps its title.
Item {
    id: root

    width: 800
    height: 400

    property trashRow deletedGrade

    Component { id: gradeRowComponent
        GradeRow {
            width: 500
            key: "g1"
            kindLabel: "Quiz"
            detail: "Dec 10"
            scoreText: "8/10"
            percentText: "80%"
        }
    }
    Component { id: stepRowComponent
        TaskFormStepRow { width: 500; index: 0; done: false }
    }
    Component { id: classChipComponent
        // Its `id` (the class's) is given as it is made: a property of that name can't be set here.
        MyClassChip { index: 0; colour: 0 }
    }
    Component { id: tickComponent
        TaskTickBox { classColor: 0; done: false; checked: false }
    }
    Component { id: examTileComponent
        ExamAheadTile {
            width: 200
            index: 0
            countdown: "3"
            unit: "days"
            classLabel: "Biology"
            taskId: "t1"
            noTask: false
            colour: 0
            progress: 0
        }
    }
    Component { id: deletedRowComponent
        RecentlyDeletedRow { width: 500; record: root.deletedGrade; confirmKey: "" }
    }

    TestCase {
        name: "RecordNames"
        when: windowShown

        // Every accessible name under `item`, itself included, but a drawn title's own blank.
        function names(item) {
            const out = [item.Accessible.name]
            for (let i = 0; i < item.children.length; ++i)
                out.push(...names(item.children[i]))
            return out.filter((name) => name !== undefined && name.trim() !== "")
        }

        function test_names_data() {
            return [
                { tag: "untitled grade", component: gradeRowComponent, title: "",
                  wanted: ["Edit grade", "Delete grade"] },
                { tag: "grade titled in spaces", component: gradeRowComponent, title: "   ",
                  wanted: ["Edit grade", "Delete grade"] },
                { tag: "titled grade", component: gradeRowComponent, title: "Quiz 1",
                  wanted: ["Edit Quiz 1", "Delete Quiz 1"] },
                { tag: "empty step", component: stepRowComponent, title: "",
                  wanted: ["Tick step", "Remove step"] },
                { tag: "titled step", component: stepRowComponent, title: "Outline",
                  wanted: ["Tick Outline", "Remove Outline"] },
                { tag: "unnamed class chip", component: classChipComponent, name: "",
                  wanted: ["Edit class"] },
                { tag: "untitled task's tick", component: tickComponent, title: "",
                  wanted: ["Mark done: task"] },
                { tag: "untitled exam's tile", component: examTileComponent, title: "",
                  wanted: ["Untitled exam, in 3 days, Biology"] },
                { tag: "titled exam's tile", component: examTileComponent, title: "Midterm",
                  wanted: ["Midterm, in 3 days, Biology"] },
            ]
        }

        function test_names(data) {
            const properties = data.name !== undefined ? { id: "c1", name: data.name }
                                                       : { title: data.title }
            const item = createTemporaryObject(data.component, root, properties)
            verify(item)
            const heard = names(item)
            for (const name of data.wanted)
                verify(heard.indexOf(name) >= 0, name + " among " + JSON.stringify(heard))
            for (const name of heard)
                verify(!/[\s:]$/.test(name) && !/^[\s,]/.test(name),
                       JSON.stringify(name) + " ends or begins on nothing")
        }

        // A grade deleted without a title: its row, its restore and its delete say the kind.
        function test_untitled_deleted_grade() {
            root.deletedGrade.key = "grade:g1"
            root.deletedGrade.title = ""
            root.deletedGrade.detail = "Grade · Calculus II · 29 days left"
            root.deletedGrade.restorableAlone = true
            const row = createTemporaryObject(deletedRowComponent, root)
            verify(row)
            const heard = names(row)
            compare(row.Accessible.name, "Untitled grade")
            const restore = findChild(row, "restoreButton")
            const remove = findChild(row, "deleteButton")
            compare(restore.Accessible.name, "Restore grade")
            compare(remove.Accessible.name, "Delete now: grade")
            for (const name of heard)
                verify(!/[\s:]$/.test(name) && !/^[\s,]/.test(name),
                       JSON.stringify(name) + " ends or begins on nothing")
        }
    }
}
