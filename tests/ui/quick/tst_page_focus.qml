import QtQuick
import QtTest
import QuillMark

// The page's keyboard rule: when the control holding the keyboard goes away (removed, hidden,
// disabled, replaced, its row list emptied, a row kept for reuse), the keyboard moves to its
// neighbour in Tab order still shown in the same region, never to nothing nor back to the
// window's start.
Item {
    id: root

    width: 500
    height: 800

    // What the rows show, and the key of a row that is hidden or disabled.
    property string hiddenKey: ""
    property string disabledKey: ""
    property bool replaced: false
    property bool restoresOnly: false
    property bool toastShown: true
    property bool bannerWaiting: false
    property bool promptShown: true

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
                        sourceComponent: root.restoresOnly ? restores : root.replaced ? second : first
                    }
                }
                // A list that keeps its rows for reuse: a kept row hides itself.
                ListView {
                    id: reused
                    width: 100
                    height: 60
                    reuseItems: true
                    model: pooledModel
                    // In the order shown, as the window's lists put the rows they show again.
                    onContentYChanged: reusedOrder.restart()
                    onCountChanged: reusedOrder.restart()
                    Timer {
                        id: reusedOrder
                        interval: 0
                        onTriggered: tabOrder.sortByPlace(reused.contentItem)
                    }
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
                // Rows that each delete themselves: the row is its own main control (a grade
                // opened by choosing it) with its delete inside it, or a row of nothing but the
                // delete; then a control after the rows.
                Column {
                    width: parent.width
                    Repeater {
                        model: deletableModel
                        delegate: Rectangle {
                            id: deletable
                            required property string key
                            required property bool alone
                            objectName: "edit" + deletable.key
                            width: 100
                            height: 20
                            activeFocusOnTab: !deletable.alone
                            Pressable {
                                objectName: "delete" + deletable.key
                                x: 80
                                width: 20
                                height: 20
                                destructive: true
                            }
                        }
                    }
                    Rectangle {
                        objectName: "afterDeletables"
                        width: 40
                        height: 20
                        activeFocusOnTab: true
                    }
                }
                // A list that gives the keyboard to its current row, whose rows can leave
                // several at once (a class and the tasks that went with it): a row to restore
                // and delete, or one with no controls.
                ListView {
                    id: trash
                    width: 100
                    height: 80
                    model: trashModel
                    delegate: Item {
                        id: trashRow
                        required property string key
                        required property bool restorable
                        width: 100
                        height: 20
                        Rectangle {
                            objectName: "restore" + trashRow.key
                            visible: trashRow.restorable
                            width: 60
                            height: 20
                            activeFocusOnTab: true
                        }
                        Pressable {
                            objectName: "forGood" + trashRow.key
                            visible: trashRow.restorable
                            x: 70
                            width: 30
                            height: 20
                            destructive: true
                        }
                    }
                }
                // Rows that a tick takes off their list (a task completed): a list that keeps
                // its rows for reuse, each its Open then its tick, and one whose rows are made
                // anew, each its tick then its Open.
                ListView {
                    id: ticked
                    width: 100
                    height: 60
                    reuseItems: true
                    model: tickedModel
                    onContentYChanged: tickedOrder.restart()
                    onCountChanged: tickedOrder.restart()
                    Timer {
                        id: tickedOrder
                        interval: 0
                        onTriggered: tabOrder.sortByPlace(ticked.contentItem)
                    }
                    delegate: Item {
                        id: tickedRow
                        required property string key
                        property bool inUse: true
                        width: 100
                        height: 20
                        visible: tickedRow.inUse
                        ListView.onPooled: tickedRow.inUse = false
                        ListView.onReused: tickedRow.inUse = true
                        Rectangle { objectName: "open" + tickedRow.key; width: 70; height: 20; activeFocusOnTab: true }
                        Pressable {
                            objectName: "tick" + tickedRow.key
                            x: 80
                            width: 20
                            height: 20
                            takesRowAway: true
                        }
                    }
                }
                Column {
                    width: parent.width
                    Repeater {
                        model: weekModel
                        delegate: Item {
                            id: weekRow
                            required property string key
                            width: 100
                            height: 20
                            Pressable {
                                objectName: "tick" + weekRow.key
                                width: 20
                                height: 20
                                takesRowAway: true
                            }
                            Rectangle {
                                objectName: "open" + weekRow.key
                                x: 30
                                width: 70
                                height: 20
                                activeFocusOnTab: true
                            }
                        }
                    }
                }
                // A section whose last block is a banner of two buttons that both wait while
                // their work runs.
                Column {
                    width: parent.width
                    Rectangle { objectName: "sectionFirst"; width: 100; height: 20; activeFocusOnTab: true }
                    Rectangle { objectName: "sectionLast"; width: 100; height: 20; activeFocusOnTab: true }
                    Row {
                        Rectangle {
                            objectName: "bannerUndo"
                            width: 60
                            height: 20
                            activeFocusOnTab: true
                            enabled: !root.bannerWaiting
                        }
                        Rectangle {
                            objectName: "bannerKeep"
                            width: 40
                            height: 20
                            activeFocusOnTab: true
                            enabled: !root.bannerWaiting
                        }
                    }
                }
                // A part whose every control acts on a row (Recently Deleted: each row's restore
                // and delete for good, and the part's own delete of them all), after a control
                // that changes nothing.
                Rectangle {
                    objectName: "beforeRestorables"
                    width: 40
                    height: 20
                    activeFocusOnTab: true
                }
                Column {
                    width: parent.width
                    Pressable { objectName: "deleteAllNow"; width: 40; height: 20; destructive: true }
                    Column {
                        width: parent.width
                        Repeater {
                            model: restorableModel
                            delegate: Row {
                                id: restorableRow
                                required property string key
                                Pressable { objectName: "restore" + restorableRow.key; width: 60; height: 20; takesRowAway: true }
                                Pressable { objectName: "forGood" + restorableRow.key; width: 30; height: 20; destructive: true }
                            }
                        }
                    }
                }
                // A prompt made only while it is asked (the after-class card), its Dismiss at its
                // right edge; then what comes after it, and further on a control of the same place
                // across and width in another block (an Open of the next card).
                Loader {
                    width: parent.width
                    active: root.promptShown
                    visible: active
                    sourceComponent: Item {
                        width: 500
                        height: 40
                        Rectangle { objectName: "promptLogIt"; x: 340; width: 50; height: 20; activeFocusOnTab: true }
                        Rectangle { objectName: "promptDismiss"; x: 400; width: 40; height: 20; activeFocusOnTab: true }
                    }
                }
                Rectangle { objectName: "afterPrompt"; width: 60; height: 20; activeFocusOnTab: true }
                Item {
                    width: parent.width
                    height: 20
                    Rectangle { objectName: "likeOfDismiss"; x: 400; width: 40; height: 20; activeFocusOnTab: true }
                }
            }
            // A week's grid: blocks drawn by day across and by time down, reached by Tab day by
            // day (their order among their siblings), each day by time.
            Item {
                y: 640
                width: 500
                height: 100
                Repeater {
                    model: gridModel
                    delegate: Rectangle {
                        required property string key
                        required property int day
                        required property int hour
                        objectName: key
                        x: day * 60
                        y: (hour - 9) * 20
                        width: 50
                        height: 20
                        activeFocusOnTab: true
                    }
                }
            }
            // Another part of the area, which goes with all its controls (the undo toast).
            Loader {
                y: 760
                active: root.toastShown
                sourceComponent: Rectangle { objectName: "toastButton"; width: 40; height: 20; activeFocusOnTab: true }
            }
        }
    }

    ListModel { id: pooledModel }
    ListModel { id: deletableModel }
    ListModel { id: trashModel }
    ListModel { id: tickedModel }
    ListModel { id: weekModel }
    ListModel { id: restorableModel }
    ListModel { id: gridModel }
    TabOrder { id: tabOrder }

    Component {
        id: second
        Column {
            Rectangle { objectName: "secondLook"; width: 40; height: 20; activeFocusOnTab: true }
            Rectangle { objectName: "secondLookNext"; width: 40; height: 20; activeFocusOnTab: true }
        }
    }
    // The next page, a list of rows to restore: the part's delete of them all, then a restore.
    Component {
        id: restores
        Column {
            Pressable { objectName: "deleteAllOnly"; width: 40; height: 20; destructive: true }
            Pressable { objectName: "restoreOnly"; width: 40; height: 20; takesRowAway: true }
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

    FrameTestCase {
        name: "PageFocus"
        when: windowShown

        // The shown item of that name: a list keeps the rows it hid for reuse, with their last
        // names, beside the row it shows again.
        function find(name) {
            const walk = (item) => {
                if (item.objectName === name && item.visible === true) return item
                const children = item.children ?? []
                for (let i = 0; i < children.length; ++i) {
                    const found = walk(children[i])
                    if (found !== null) return found
                }
                return null
            }
            return walk(root) ?? findChild(root, name)
        }

        function init() {
            root.hiddenKey = ""
            root.disabledKey = ""
            root.replaced = false
            root.restoresOnly = false
            root.toastShown = true
            root.bannerWaiting = false
            root.promptShown = true
            rowModel.clear()
            for (const key of ["rowA", "rowB", "rowC"])
                rowModel.append({ key: key })
            pooledModel.clear()
            for (let i = 0; i < 40; ++i)
                pooledModel.append({ key: "pool" + i })
            fill(deletableModel, [["A", false], ["B", false], ["C", false]], "alone")
            // A class restorable alone, two tasks that went with it, a task of another class.
            fill(trashModel, [["Class", true], ["Went1", false], ["Went2", false], ["Task", true]], "restorable")
            tickedModel.clear()
            for (let i = 0; i < 20; ++i)
                tickedModel.append({ key: "Task" + i })
            weekModel.clear()
            for (const key of ["Week0", "Week1", "Week2"])
                weekModel.append({ key: key })
            restorableModel.clear()
            for (const key of ["R0", "R1", "R2"])
                restorableModel.append({ key: key })
            gridModel.clear()
            for (const [key, day, hour] of [["BioMon9", 0, 9], ["CalcMon11", 0, 11], ["CalcTue11", 1, 11],
                                            ["ArtTue14", 1, 14], ["BioWed9", 2, 9], ["CodeWed13", 2, 13],
                                            ["CalcThu11", 3, 11], ["ArtThu14", 3, 14], ["BioFri9", 4, 9]])
                gridModel.append({ key: key, day: day, hour: hour })
            waitForFrame(root)
        }

        // Rows of `model` from [key, flag] pairs, the flag named `field`.
        function fill(model, rows, field) {
            model.clear()
            for (const [key, flag] of rows)
                model.append({ key: key, [field]: flag })
        }

        function removeRow(key) {
            for (let i = 0; i < rowModel.count; ++i) {
                if (rowModel.get(i).key === key) {
                    rowModel.remove(i)
                    return
                }
            }
        }

        // Takes off the grid every block whose key starts so.
        function removeGrid(prefix) {
            for (let i = gridModel.count - 1; i >= 0; --i) {
                if (gridModel.get(i).key.startsWith(prefix))
                    gridModel.remove(i)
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
                { tag: "made anew as rows to restore: the first control that deletes nothing", focus: "firstLook",
                  act: () => { root.restoresOnly = true }, want: "restoreOnly" },
                { tag: "the row list emptied: the region's next control in Tab order", focus: "rowB",
                  act: () => rowModel.clear(), want: "firstLook" },
                { tag: "a row kept for reuse: the next row's first control", focus: "tickpool1",
                  act: () => pooledModel.remove(1), want: "openpool2" },
                { tag: "the last row kept for reuse: the same control of the previous row",
                  focus: "tickpool39", setup: () => reused.positionViewAtEnd(), act: () => pooledModel.remove(39), want: "tickpool38" },
                { tag: "several rows leaving at once, the list handing the keyboard to its new row: the next row",
                  focus: "restoreClass", act: () => trashModel.remove(0, 3), want: "restoreTask" },
                { tag: "a delete taking several rows with it: the next row's main control",
                  focus: "forGoodClass", act: () => trashModel.remove(0, 3), want: "restoreTask" },
                { tag: "the last row deleted from a list that hands on the keyboard: the previous row's main control",
                  focus: "forGoodTask", act: () => trashModel.remove(3), want: "restoreClass" },
                { tag: "a control that deletes its row: the next row's main control, never its like",
                  focus: "deleteB", act: () => deletableModel.remove(1), want: "editC" },
                { tag: "the last row's delete: the previous row's main control",
                  focus: "deleteC", act: () => deletableModel.remove(2), want: "editB" },
                { tag: "a tick taking its row away: the next row's Open, never its tick", focus: "tickTask1",
                  act: () => tickedModel.remove(1), want: "openTask2" },
                { tag: "the last row's tick: the previous row's Open", focus: "tickTask19",
                  setup: () => ticked.positionViewAtEnd(), act: () => tickedModel.remove(19), want: "openTask18" },
                { tag: "a tick before its row's Open: the next row's Open", focus: "tickWeek1",
                  act: () => weekModel.remove(1), want: "openWeek2" },
                { tag: "the last row's tick before its Open: the previous row's Open", focus: "tickWeek2",
                  act: () => weekModel.remove(2), want: "openWeek1" },
                { tag: "the only row's tick: the next control in Tab order that spares a row", focus: "tickWeek0",
                  setup: () => { weekModel.remove(1, 2) }, act: () => weekModel.clear(), want: "sectionFirst" },
                { tag: "disabled with its neighbours while their work runs: the nearest control before them",
                  focus: "bannerUndo", act: () => { root.bannerWaiting = true }, want: "sectionLast" },
                { tag: "a restore in a part whose every control acts on a row: the control just before the part",
                  focus: "restoreR1", act: () => restorableModel.remove(1), want: "beforeRestorables" },
                { tag: "the last row deleted for good there: the control just before the part",
                  focus: "forGoodR2", act: () => restorableModel.remove(2), want: "beforeRestorables" },
                { tag: "a prompt gone whole with its Dismiss: what came after it, not a like further on",
                  focus: "promptDismiss", act: () => { root.promptShown = false }, want: "afterPrompt" },
                // On a grid whose Tab order is not its drawn order: the next block in Tab order, not
                // the next one drawn lower down on another day.
                { tag: "a grid's blocks of one kind gone: the next block in Tab order", focus: "CalcMon11",
                  act: () => removeGrid("Calc"), want: "ArtTue14" },
                { tag: "a grid's block gone: the next block in Tab order", focus: "ArtTue14",
                  act: () => removeGrid("ArtTue14"), want: "BioWed9" },
                { tag: "a grid's last block gone: the one before it in Tab order", focus: "BioFri9",
                  act: () => removeGrid("Bio"), want: "ArtThu14" },
                { tag: "rows of nothing but their delete: the next control that deletes nothing",
                  focus: "deleteA", setup: () => fill(deletableModel, [["A", true], ["B", true]], "alone"),
                  act: () => deletableModel.remove(0), want: "afterDeletables" },
            ]
        }

        function test_lost(data) {
            if (data.setup) {
                data.setup()
                waitForFrame(root)
            }
            const start = find(data.focus)
            verify(start !== null, data.focus)
            start.forceActiveFocus(Qt.TabFocusReason)
            compare(root.Window.activeFocusItem, start)
            data.act()
            // Where it is once it has settled, named in the failure.
            const focused = () => root.Window.activeFocusItem?.objectName ?? "nothing"
            for (let waited = 0; waited < 5000 && focused() !== data.want; waited += 50)
                wait(50)
            compare(focused(), data.want, "where the keyboard is")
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
