import QtQuick
import QtTest
import QuillMark

// A control's keyboard ring outlines the part its screen names, with that screen's corners: a
// grade row's card rather than the whole row, and corners of their own where they are not the
// body's.
Item {
    id: root

    width: 900
    height: 500

    Component {
        id: gradeRowComponent
        GradeRow {
            width: 480
            key: "g1"
            title: "Quiz 1"
            kindLabel: "Quiz"
            detail: "Jan 4 · 10%"
            scoreText: "9 / 10"
            percentText: "90%"
        }
    }
    Component {
        id: stepRowComponent
        TaskFormStepRow { width: 480; index: 0; title: "Outline"; done: false }
    }
    Component {
        id: reviewStepComponent
        TimetableReviewStep { width: 600; height: 400 }
    }

    TestCase {
        name: "KeyboardRings"
        when: windowShown

        function test_ringOutlinesItsPart_data() {
            return [
                { tag: "grade row: the card", component: gradeRowComponent, control: "",
                  radius: 12, box: (c) => Qt.rect(0, 7, c.width - 52, c.height - 13) },
                { tag: "checklist step: Remove", component: stepRowComponent,
                  control: "removeStep", radius: 12, box: (c) => Qt.rect(0, 0, c.width, c.height) },
                { tag: "timetable review: grouping option", component: reviewStepComponent,
                  control: "groupingOption", radius: 12,
                  box: (c) => Qt.rect(0, 0, c.width, c.height) }
            ]
        }

        function test_ringOutlinesItsPart(data) {
            const made = createTemporaryObject(data.component, root)
            const control = data.control === "" ? made : findChild(made, data.control)
            verify(control !== null)
            control.forceActiveFocus(Qt.TabFocusReason)
            // A key the control leaves alone: the keyboard, not a click, holds it now.
            keyClick(Qt.Key_A)
            const ring = findChild(control, "focusRing")
            verify(ring !== null && ring.visible)
            compare(ring.radius, data.radius)
            const box = data.box(control)
            const place = ring.mapToItem(control, 0, 0)
            compare(Qt.rect(place.x, place.y, ring.width, ring.height), box)
        }
    }
}
