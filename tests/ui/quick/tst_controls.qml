import QtQuick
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

    SignalSpy { id: undoSpy; signalName: "undoActivated" }
    SignalSpy { id: dismissSpy; signalName: "dismissActivated" }
    SignalSpy { id: activatedSpy; signalName: "activated" }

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
}
