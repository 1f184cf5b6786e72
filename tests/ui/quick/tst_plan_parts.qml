import QtQuick
import QtTest
import QuillMark

// The task sheet's planning parts built alone: the digits-only field, the pill that can be
// switched off, and the rows whose text grows while their button keeps its size.
Item {
    id: root

    width: 600
    height: 400

    Component { id: digitsComponent
        TextField {
            width: 200
            height: 40
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        }
    }
    Component { id: pillComponent; PlanPill { text: "Accept plan"; filled: true } }
    Component { id: removeRowComponent
        PlanRemoveRow { width: 160; text: "Planned"; removeName: "Remove the work day" }
    }
    Component { id: chipComponent; ChoiceChip { text: "3 days" } }

    SignalSpy { id: spy }

    TestCase {
        name: "PlanParts"
        when: windowShown

        function test_minutesFieldTakesDigitsOnly_data() {
            return [
                { tag: "digits", typed: "45", shown: "45" },
                { tag: "letter", typed: "4a5", shown: "45" },
                { tag: "space and sign", typed: " -90", shown: "90" }
            ]
        }

        function test_minutesFieldTakesDigitsOnly(data) {
            const field = createTemporaryObject(digitsComponent, root)
            field.focusInput()
            for (const c of data.typed)
                keyClick(c)
            compare(field.shownText, data.shown)
        }

        function test_aMixedPasteIsRefusedWhole() {
            const field = createTemporaryObject(digitsComponent, root, { text: "12" })
            field.focusInput()
            const input = findChild(field, "textInput")
            input.insert(input.cursorPosition, "3 4")
            compare(field.shownText, "12")
            input.insert(input.cursorPosition, "34")
            compare(field.shownText.length, 4)
        }

        function test_aDisabledPillTakesNoClickNorFocus() {
            const pill = createTemporaryObject(pillComponent, root, { enabled: false })
            spy.clear()
            spy.target = pill
            spy.signalName = "activated"
            mouseClick(pill)
            compare(spy.count, 0)
            verify(!pill.activeFocus)
            compare(pill.opacity, 0.5)
            pill.enabled = true
            mouseClick(pill)
            compare(spy.count, 1)
            verify(pill.activeFocus)
            compare(pill.opacity, 1.0)
        }

        function test_widthsFollowTheLabel() {
            const pill = createTemporaryObject(pillComponent, root)
            const withIcon = createTemporaryObject(pillComponent, root, { icon: IconKind.Calendar })
            compare(withIcon.width - pill.width, 22)
            compare(pill.height, 40)
            const chip = createTemporaryObject(chipComponent, root)
            verify(chip.width > 28)
            compare(chip.height, 36)
        }

        function test_aLongRowGrowsAndKeepsItsButton() {
            const row = createTemporaryObject(removeRowComponent, root)
            compare(row.height, 32)
            row.text = "Planned for Wednesday, Dec 23, and a good deal more words than fit on a line"
            verify(row.height > 32)
            const button = row.children[1]
            compare(button.height, 32)
            compare(button.y, 0)
            compare(button.x + button.width, row.width)
        }
    }
}
