import QtQuick
import QtQuick.Window
import QtTest
import QuillMark

// The sheet host built alone over a button standing for what opens a sheet: the keyboard goes
// back to that button when the sheet closes, also when the sheet opened while another window
// (a file chooser) had the keyboard, as "Restore a backup" opens its dialog.
Item {
    id: root

    width: 800
    height: 600

    PushButton {
        id: opener
        text: "Restore a backup"
    }
    Item {
        id: page
        objectName: "page"
        y: 100
        focus: false

        PushButton {
            id: pageFirst
            text: "Switch to dark mode"
        }
    }
    // An opener that goes with its row as its sheet closes (a grade the sheet deleted).
    Item {
        id: row
        PushButton {
            id: rowOpener
            text: "Edit Check-in 17"
        }
    }

    SheetHost {
        id: host
        anchors.fill: parent
        fallbackFocus: page

        // Stands for an opened sheet: it takes the keyboard onto its title.
        FocusScope {
            id: fakeSheet
            function takeFocus() { title.forceActiveFocus(Qt.OtherFocusReason) }
            Item { id: title; activeFocusOnTab: true }
        }
    }

    // Stands for the desktop's file chooser, which has the keyboard while it is open.
    Window {
        id: chooser
        width: 200
        height: 100
    }

    TestCase {
        name: "SheetHost"
        when: windowShown

        // Not left in the sheet that closed, nor on an opener no one sees: the page takes the
        // keyboard and finds the row now in the opener's place.
        function test_anOpenerGoneWithItsRowLeavesTheKeyboardToThePage_data() {
            return [
                { tag: "taken out of the window", gone: () => { row.parent = null },
                  back: () => { row.parent = root } },
                // A row kept hidden for reuse, or hidden with its task completed in the sheet.
                { tag: "hidden with its row", gone: () => { row.visible = false },
                  back: () => { row.visible = true } }
            ]
        }
        function test_anOpenerGoneWithItsRowLeavesTheKeyboardToThePage(data) {
            rowOpener.forceActiveFocus(Qt.TabFocusReason)
            host.focusInto(fakeSheet)
            tryVerify(() => title.activeFocus)
            data.gone()
            host.giveFocusBack()
            verify(page.activeFocus, "the keyboard is on " + root.Window.activeFocusItem)
            data.back()
        }

        function cleanup() {
            chooser.visible = false
            root.Window.window.requestActivate()
            root.Window.contentItem.focus = true
        }

        // Opened by the window itself (started on the sheet), with the keyboard on the page area,
        // which no screen reader presents: closing hands it to the page's first control.
        function test_aSheetWithNoOpenerHandsTheKeyboardToThePagesFirstControl() {
            page.forceActiveFocus(Qt.OtherFocusReason)
            host.focusInto(fakeSheet)
            tryVerify(() => title.activeFocus)
            host.giveFocusBack()
            verify(pageFirst.activeFocus, "the keyboard is on " + root.Window.activeFocusItem)
            // The next sheet, opened from a control, goes back to it as before.
            opener.forceActiveFocus(Qt.TabFocusReason)
            host.focusInto(fakeSheet)
            tryVerify(() => title.activeFocus)
            host.giveFocusBack()
            verify(opener.activeFocus, "the keyboard is on " + root.Window.activeFocusItem)
        }

        function test_keyboardGoesBackToTheOpener_data() {
            return [
                { tag: "opened from the window", chooserFirst: false },
                { tag: "opened after a file chooser", chooserFirst: true }
            ]
        }

        function test_keyboardGoesBackToTheOpener(data) {
            opener.forceActiveFocus(Qt.TabFocusReason)
            verify(opener.activeFocus)
            if (data.chooserFirst) {
                chooser.visible = true
                chooser.requestActivate()
                // What the window does when another window takes the keyboard.
                root.Window.contentItem.focus = false
                compare(root.Window.activeFocusItem, null)
            }
            host.focusInto(fakeSheet)
            if (data.chooserFirst) {
                chooser.visible = false
                root.Window.window.requestActivate()
                root.Window.contentItem.focus = true
                fakeSheet.takeFocus()
            }
            tryVerify(() => title.activeFocus)
            host.giveFocusBack()
            verify(opener.activeFocus, "the keyboard is on " + root.Window.activeFocusItem)
        }
    }
}
