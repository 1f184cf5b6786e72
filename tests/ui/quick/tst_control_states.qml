import QtQuick
import QtTest
import QuillMark

// The shared buttons held in each state they pass through, by the pointer and by the keyboard,
// in both appearances: a button that turns disabled or busy under the pointer (as "Sign in"
// turns to "Signing in…" when clicked) drops its hover look there and then, and a busy one
// still scales under a press while raising nothing.
Item {
    id: root

    width: 600
    height: 400

    Component { id: pushComponent; PushButton { text: "Sign in" } }
    Component { id: primaryComponent; PushButton { text: "Restore"; primary: true } }
    Component { id: pillComponent; PillActionButton { text: "Archive" } }
    Component { id: updateComponent; UpdateButton { text: "Check for updates" } }
    Component { id: gradientUpdateComponent
        UpdateButton { text: "Download and open"; gradient: true; ink: Theme.white }
    }
    Component { id: chipComponent; ChoiceChip { text: "Quiz" } }
    Component { id: signInComponent; AccentButton { label: "Sign in or create account" } }
    Component { id: gradesPillComponent; GradesPill { text: "Add a grade"; look: "primary" } }
    Component { id: planPillComponent; PlanPill { text: "Accept plan"; filled: true } }
    Component { id: timetableComponent; TimetableActionButton { label: "Add selected meetings (2)" } }
    Component { id: optionComponent; ChoiceOptionCell { width: 160; label: "Completed"; choiceLabel: "Show" } }
    Component { id: fieldComponent; TextField { width: 200; height: 40; placeholderText: "Room" } }

    SignalSpy { id: activations; signalName: "activated" }

    FrameTestCase {
        name: "ControlStates"
        when: windowShown

        function init() { Theme.reduceMotion = true }
        function cleanup() {
            Theme.reduceMotion = false
            Theme.dark = false
            mouseMove(root, root.width - 1, root.height - 1)
        }

        // How strong the hover tint shows.
        function tintShown(control) {
            const tint = findChild(control, "pressableTint")
            return tint !== null && tint.visible ? tint.opacity : 0
        }
        // What the pointer shows on the control: its tint, a chip's fill or a field's box.
        function hoverLook(control) {
            const box = findChild(control, "fieldBox")
            if (box !== null)
                return box.color.toString()
            return control.bodyColor.toString() + " " + tintShown(control)
        }

        function buttons() {
            return [
                { name: "push button", component: pushComponent },
                { name: "primary push button", component: primaryComponent },
                { name: "action pill", component: pillComponent },
                { name: "update button", component: updateComponent },
                { name: "gradient update button", component: gradientUpdateComponent },
                { name: "choice chip", component: chipComponent },
                { name: "sign-in button", component: signInComponent },
                { name: "grades pill", component: gradesPillComponent },
                { name: "plan pill", component: planPillComponent },
                { name: "timetable action", component: timetableComponent },
                { name: "text field", component: fieldComponent, field: true }
            ]
        }

        function test_hoverLookLeavesAControlThatCannotBeUsed_data() {
            const rows = []
            for (const dark of [false, true]) {
                for (const button of buttons()) {
                    for (const way of button.field ? ["disabled"] : ["disabled", "busy"]) {
                        rows.push({ tag: button.name + ", " + way + (dark ? ", dark" : ", light"),
                                    component: button.component, way: way, dark: dark })
                    }
                }
            }
            return rows
        }

        function setUsable(control, way, usable) {
            if (way === "disabled")
                control.enabled = usable
            else
                control.busy = !usable
        }

        function test_hoverLookLeavesAControlThatCannotBeUsed(data) {
            Theme.dark = data.dark
            const control = createTemporaryObject(data.component, root, { x: 40, y: 40 })
            const atRest = hoverLook(control)
            mouseMove(control, control.width / 2, control.height / 2)
            const pointedAt = hoverLook(control)
            verify(pointedAt !== atRest, "the pointer shows on it")
            if (control.hoverTint)
                compare(tintShown(control), Theme.opacityHoverTint)

            // Clicked, it turns unusable while the pointer rests on it.
            setUsable(control, data.way, false)
            const unusableUnderPointer = hoverLook(control)
            // Usable again under the same pointer, it shows it again.
            setUsable(control, data.way, true)
            compare(hoverLook(control), pointedAt)

            // Unusable, it looks the same with the pointer on it or away.
            setUsable(control, data.way, false)
            mouseMove(root, root.width - 1, root.height - 1)
            compare(unusableUnderPointer, hoverLook(control))
        }

        // The pointer coming onto a control that is already unusable shows nothing either.
        function test_noHoverLookOnAnUnusableControl_data() {
            return test_hoverLookLeavesAControlThatCannotBeUsed_data()
        }

        function test_noHoverLookOnAnUnusableControl(data) {
            Theme.dark = data.dark
            const control = createTemporaryObject(data.component, root, { x: 40, y: 40 })
            setUsable(control, data.way, false)
            const atRest = hoverLook(control)
            mouseMove(control, control.width / 2, control.height / 2)
            mouseMove(control, control.width / 2 + 2, control.height / 2)
            compare(hoverLook(control), atRest)
        }

        function test_eachStateByPointerAndKey_data() {
            return [
                { tag: "update button, idle", component: updateComponent, state: "idle",
                  scale: 0.97, acts: true, focusable: true },
                { tag: "update button, busy", component: updateComponent, state: "busy",
                  scale: 0.97, acts: false, focusable: true },
                { tag: "update button, disabled", component: updateComponent, state: "disabled",
                  scale: 1.0, acts: false, focusable: false },
                { tag: "push button, idle", component: pushComponent, state: "idle",
                  scale: 0.97, acts: true, focusable: true },
                { tag: "push button, busy", component: pushComponent, state: "busy",
                  scale: 0.97, acts: false, focusable: true },
                { tag: "push button, disabled", component: pushComponent, state: "disabled",
                  scale: 1.0, acts: false, focusable: false },
                { tag: "action pill, disabled", component: pillComponent, state: "disabled",
                  scale: 1.0, acts: false, focusable: false }
            ]
        }

        function test_eachStateByPointerAndKey(data) {
            const control = createTemporaryObject(data.component, root, {
                x: 40, y: 40, busy: data.state === "busy", enabled: data.state !== "disabled" })
            activations.clear()
            activations.target = control

            mousePress(control)
            compare(control.pressScale, data.scale)
            const transform = findChild(control, "pressableBody").transform
            compare(transform.length > 0 ? transform[0].xScale : 1.0, data.scale)
            compare(tintShown(control), data.acts ? Theme.opacityHoverTint : 0)
            mouseRelease(control)
            compare(control.pressScale, 1.0)
            compare(activations.count, data.acts ? 1 : 0)

            control.focus = false
            control.forceActiveFocus(Qt.TabFocusReason)
            compare(control.activeFocus, data.focusable)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(activations.count, data.acts ? 3 : 0)
            const ring = findChild(control, "focusRing")
            compare(ring !== null && ring.visible, data.focusable)

            control.Accessible.pressAction()
            compare(activations.count, data.acts ? 4 : 0)
        }

        // A segmented option shows the pointer by its outline, faintly, and only where it is
        // not the chosen one; chosen, the outline stays whole.
        function test_optionOutlineByState_data() {
            const rows = []
            for (const dark of [false, true]) {
                for (const selected of [false, true]) {
                    for (const hovered of [false, true]) {
                        rows.push({ tag: (selected ? "chosen" : "not chosen") + (hovered ? ", hovered" : "")
                                         + (dark ? ", dark" : ", light"),
                                    dark: dark, selected: selected, hovered: hovered,
                                    outline: selected ? 1 : hovered ? 0.35 : 0 })
                    }
                }
            }
            return rows
        }

        function test_optionOutlineByState(data) {
            Theme.dark = data.dark
            const option = createTemporaryObject(optionComponent, root, {
                x: 40, y: 40, selected: data.selected })
            if (data.hovered)
                mouseMove(option, option.width / 2, option.height / 2)
            const outline = findChild(option, "selectionOutline")
            compare(outline.opacity, data.outline)
            verify(Qt.colorEqual(outline.border.color, Theme.ink))
            compare(findChild(option, "checkMark").opacity, data.selected ? 1 : 0)
            compare(tintShown(option), 0)
            // Held, it scales; given up to the keyboard, it shows its ring.
            mousePress(option)
            compare(option.pressScale, 0.97)
            mouseRelease(option)
            compare(findChild(option, "focusRing"), null)
            keyClick(Qt.Key_A)
            verify(findChild(option, "focusRing").visible)
        }

        // A busy button turns back as it was, without a look left over from its busy time.
        function test_busyComesBackAsItWas() {
            const control = createTemporaryObject(updateComponent, root, { x: 40, y: 40 })
            activations.clear()
            activations.target = control
            control.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(activations.count, 1)
            control.busy = true
            compare(control.opacity, Theme.opacityDisabled)
            // The keyboard stays where the student left it, and Space there does nothing.
            verify(control.activeFocus)
            keyClick(Qt.Key_Space)
            compare(activations.count, 1)
            control.busy = false
            compare(control.opacity, 1)
            keyClick(Qt.Key_Space)
            compare(activations.count, 2)
        }
    }
}
