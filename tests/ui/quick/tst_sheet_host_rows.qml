import QtQuick
import QtTest
import QuillMark

// A sheet whose press deleted the record its opener stands for closes in the same moment as the
// row leaves its grid, which lays out the change only at its next frame (later on a slow or busy
// machine): the keyboard goes straight to the neighbour the page's rule names, never back onto
// the opener on its way out, nor for a moment onto the page area.
Item {
    id: root

    width: 800
    height: 600

    Item {
        id: page
        width: root.width
        height: root.height

        ListModel {
            id: classes
            ListElement { name: "Calculus II" }
            ListElement { name: "Cell Biology" }
            ListElement { name: "Intro to Programming" }
        }
        GridView {
            id: grid
            width: 600
            height: 60
            cellWidth: 200
            cellHeight: 60
            model: classes
            delegate: PushButton {
                required property string name
                text: "Edit " + name
                Accessible.name: text
            }
        }
    }

    SheetHost {
        id: host
        anchors.fill: parent
        fallbackFocus: page
        pageKeeper: keeper

        FocusScope {
            id: fakeSheet
            function takeFocus() { title.forceActiveFocus(Qt.OtherFocusReason) }
            Item { id: title; activeFocusOnTab: true }
        }
    }
    PageFocus {
        id: keeper
        area: root
        except: host
    }

    // Every item the keyboard lands on, by name, from the sheet's closing on.
    property var landings: []
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem
            root.landings.push(item === null ? "nothing" : item === page ? "the page" : (item.text ?? "?"))
        }
    }

    TestCase {
        name: "SheetHostRows"
        when: windowShown

        function chip(name) {
            for (let i = 0; i < grid.count; ++i) {
                const item = grid.itemAtIndex(i)
                if (item !== null && item.text === "Edit " + name) return item
            }
            return null
        }

        function test_aDeletedOpenersNeighbourTakesTheKeyboardStraightAway_data() {
            return [
                { tag: "the last", deleted: 2, lands: "Edit Cell Biology" },
                { tag: "the first", deleted: 0, lands: "Edit Cell Biology" }
            ]
        }
        function test_aDeletedOpenersNeighbourTakesTheKeyboardStraightAway(data) {
            classes.clear()
            for (const name of ["Calculus II", "Cell Biology", "Intro to Programming"])
                classes.append({ name: name })
            grid.forceLayout()
            const opener = chip(classes.get(data.deleted).name)
            verify(opener !== null)
            opener.forceActiveFocus(Qt.TabFocusReason)
            host.focusInto(fakeSheet)
            tryVerify(() => title.activeFocus)
            // The press: the record goes, then the sheet closes, before the grid's next layout.
            classes.remove(data.deleted)
            root.landings = []
            host.giveFocusBack()
            compare(root.landings, [data.lands])
            wait(50)
            compare(root.landings, [data.lands], "the keyboard moved on afterwards")
        }
    }
}
