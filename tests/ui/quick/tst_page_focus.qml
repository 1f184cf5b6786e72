import QtQuick
import QtTest
import QuillMark

// The page's keyboard rule: when the control holding the keyboard goes away (removed, hidden,
// disabled, replaced, its row list emptied, a row kept for reuse), the keyboard moves to the
// nearest control still shown of the same region, never to nothing nor back to the window's
// start.
Item {
    id: root

    width: 500
    height: 600

    // What the rows show, and the key of a row that is hidden or disabled.
    property string hiddenKey: ""
    property string disabledKey: ""
    property bool replaced: false
    property bool toastShown: true

    ListModel { id: rowModel }

    FocusScope {
        id: shell
        anchors.fill: parent
        focus: true

        Rectangle {
            id: windowStart
            objectName: "windowStart"
            width: 40
            height: 20
            activeFocusOnTab: true
        }

        Item {
            id: pageArea
            y: 30
            width: parent.width
            height: parent.height - 30

            Column {
                width: parent.width

                Rectangle {
                    objectName: "otherRegion"
                    width: 40
                    height: 20
                    activeFocusOnTab: true
                }
                // A region: its first control, the rows, and the control that replaces another.
                Column {
                    id: region
                    width: parent.width

                    Rectangle {
                        objectName: "regionFirst"
                        width: 40
                        height: 20
                        activeFocusOnTab: true
                    }
                    Column {
                        width: parent.width
                        Repeater {
                            model: rowModel
                            delegate: Rectangle {
                                required property string key
                                objectName: key
                                width: 40
                                height: 20
                                activeFocusOnTab: true
                                visible: key !== root.hiddenKey
                                enabled: key !== root.disabledKey
                            }
                        }
                    }
                    Loader {
                        sourceComponent: root.replaced ? second : first
                    }
                }
                // A list that keeps its rows for reuse: a kept row hides itself.
                ListView {
                    id: reused
                    width: 100
                    height: 60
                    reuseItems: true
                    model: pooledModel
                    // A row of two controls: the row's own button, then its tick box.
                    delegate: Row {
                        id: pooledRow
                        required property string key
                        property bool inUse: true
                        width: 100
                        height: 20
                        visible: pooledRow.inUse
                        ListView.onPooled: pooledRow.inUse = false
                        ListView.onReused: pooledRow.inUse = true
                        Rectangle { objectName: "open" + pooledRow.key; width: 70; height: 20; activeFocusOnTab: true }
                        Rectangle { objectName: "tick" + pooledRow.key; width: 20; height: 20; activeFocusOnTab: true }
                    }
                }
                Rectangle {
                    objectName: "lastRegion"
                    width: 40
                    height: 20
                    activeFocusOnTab: true
                }
            }
            // Another part of the area, which goes with all its controls (the undo toast).
            Loader {
                y: 500
                active: root.toastShown
                sourceComponent: Rectangle { objectName: "toastButton"; width: 40; height: 20; activeFocusOnTab: true }
            }
        }
    }

    ListModel { id: pooledModel }

    Component {
        id: second
        Column {
            Rectangle { objectName: "secondLook"; width: 40; height: 20; activeFocusOnTab: true }
            Rectangle { objectName: "secondLookNext"; width: 40; height: 20; activeFocusOnTab: true }
        }
    }
    Component {
        id: first
        Column {
            Rectangle { objectName: "firstLook"; width: 40; height: 20; activeFocusOnTab: true }
            Rectangle { objectName: "firstLookNext"; width: 40; height: 20; activeFocusOnTab: true }
        }
    }

    PageFocus {
        area: pageArea
    }

    TestCase {
        name: "PageFocus"
        when: windowShown

        function find(name) {
            return findChild(root, name)
        }

        function init() {
            root.hiddenKey = ""
            root.disabledKey = ""
            root.replaced = false
            root.toastShown = true
            rowModel.clear()
            for (const key of ["rowA", "rowB", "rowC"])
                rowModel.append({ key: key })
            pooledModel.clear()
            for (let i = 0; i < 40; ++i)
                pooledModel.append({ key: "pool" + i })
            waitForRendering(root)
        }

        function removeRow(key) {
            for (let i = 0; i < rowModel.count; ++i) {
                if (rowModel.get(i).key === key) {
                    rowModel.remove(i)
                    return
                }
            }
        }

        function test_lost_data() {
            return [
                { tag: "removed: the next row", focus: "rowB", act: () => removeRow("rowB"), want: "rowC" },
                { tag: "the last row removed: the previous one", focus: "rowC", act: () => removeRow("rowC"),
                  want: "rowB" },
                { tag: "hidden: the next row", focus: "rowB", act: () => { root.hiddenKey = "rowB" }, want: "rowC" },
                { tag: "disabled: the next row", focus: "rowA", act: () => { root.disabledKey = "rowA" },
                  want: "rowB" },
                { tag: "fallen onto its list while still there: back onto it", focus: "rowB",
                  act: () => findChild(root, "rowB").parent.forceActiveFocus(), want: "rowB" },
                { tag: "replaced: what replaced it", focus: "firstLook", act: () => { root.replaced = true },
                  want: "secondLook" },
                { tag: "made anew by its loader (the next page): its first control", focus: "firstLookNext",
                  act: () => { root.replaced = true }, want: "secondLook" },
                { tag: "the row list emptied: the region's first control", focus: "rowB",
                  act: () => rowModel.clear(), want: "regionFirst" },
                { tag: "a row kept for reuse: the same control of the next row", focus: "tickpool1",
                  act: () => pooledModel.remove(1), want: "tickpool2" },
                { tag: "the last row kept for reuse: the same control of the previous row",
                  focus: "tickpool39", setup: () => reused.positionViewAtEnd(), act: () => pooledModel.remove(39), want: "tickpool38" },
            ]
        }

        function test_lost(data) {
            if (data.setup) {
                data.setup()
                waitForRendering(root)
            }
            const start = find(data.focus)
            verify(start !== null, data.focus)
            start.forceActiveFocus(Qt.TabFocusReason)
            compare(root.Window.activeFocusItem, start)
            data.act()
            tryVerify(() => root.Window.activeFocusItem !== null
                      && root.Window.activeFocusItem.objectName === data.want, 2000,
                      "the keyboard on " + data.want + ", found on "
                      + (root.Window.activeFocusItem ? root.Window.activeFocusItem.objectName : "nothing"))
            const now = root.Window.activeFocusItem
            verify(now.visible && now.enabled)
            // It stays there, and the next Tab goes on from it rather than from the window's start.
            wait(50)
            compare(root.Window.activeFocusItem, now)
            keyClick(Qt.Key_Tab)
            verify(root.Window.activeFocusItem !== windowStart)
        }

        // The part the keyboard was in goes with all its controls: back to where it was before.
        function test_part_gone() {
            find("rowB").forceActiveFocus(Qt.TabFocusReason)
            find("toastButton").forceActiveFocus(Qt.TabFocusReason)
            root.toastShown = false
            tryCompare(root.Window, "activeFocusItem", find("rowB"))
        }

        // Twice in a row, as a student ticks task after task by keyboard.
        function test_twice_in_a_row() {
            find("rowA").forceActiveFocus(Qt.TabFocusReason)
            removeRow("rowA")
            tryCompare(root.Window, "activeFocusItem", find("rowB"))
            removeRow("rowB")
            tryCompare(root.Window, "activeFocusItem", find("rowC"))
        }

        // A control hidden while the keyboard has moved on is none of the rule's business.
        function test_not_holding() {
            find("rowB").forceActiveFocus(Qt.TabFocusReason)
            windowStart.forceActiveFocus(Qt.TabFocusReason)
            removeRow("rowB")
            wait(50)
            compare(root.Window.activeFocusItem, windowStart)
        }
    }
}
