pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The New menu: a column of pill cards near the window's top-left corner over the dimmed window,
// one per thing the student can add; "More" lists the rest in place. A click outside the cards,
// or Escape (taken by the window), closes it. It has no panel and no visible title; while open
// it keeps the keyboard, Tab going round its cards only.
Item {
    id: menu

    // Set by the window right after it builds the menu: the cards come in.
    property bool entered: false

    // The keyboard goes to the list itself, which no Tab stops at, so no card is armed.
    function takeFocus() {
        cards.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Called by the sheet host once the keyboard is in.
    function enter() {
        menu.entered = true
    }

    function choose(index, key) {
        MainWindow.openNewEntry(key)
        keep.index = index
        keep.restart()
    }

    // "More" rebuilds the cards: the keyboard stays at the place of the card chosen.
    function keepKeyboard(index) {
        for (let p = menu.Window.activeFocusItem; p !== null; p = p.parent) {
            if (p === menu) return
        }
        const card = cardRepeater.itemAt(Math.min(index, cardRepeater.count - 1)) as NewMenuCard
        if (card !== null) card.takeFocus()
        else menu.takeFocus()
    }

    function firstStop() {
        const next = startGuard.nextItemInFocusChain(true)
        return next !== null && next !== endGuard ? next : cards
    }
    function lastStop() {
        const previous = endGuard.nextItemInFocusChain(false)
        return previous !== null && previous !== startGuard ? previous : cards
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape) {
            MainWindow.closeSheet()
            event.accepted = true
            return
        }
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) return
        if (event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))) {
            menu.lastStop().forceActiveFocus(Qt.BacktabFocusReason)
            event.accepted = true
        } else if (event.key === Qt.Key_Tab) {
            menu.firstStop().forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }

    Timer {
        id: keep
        property int index: 0
        interval: 0
        onTriggered: menu.keepKeyboard(index)
    }

    // The two ends of the menu's Tab chain: reaching one goes round to the other end.
    Item {
        id: startGuard
        width: 1
        height: 1
        activeFocusOnTab: true
        Accessible.ignored: true
        onActiveFocusChanged: if (activeFocus) menu.lastStop().forceActiveFocus(Qt.BacktabFocusReason)
    }

    ModalScrim {
        anchors.fill: parent
        onClicked: MainWindow.closeSheet()
    }

    Column {
        id: cards
        objectName: "newMenuCards"
        x: 26
        y: 150
        width: 320
        spacing: 12
        Accessible.role: Accessible.List
        Accessible.name: "New"
        Accessible.focusable: true

        Repeater {
            id: cardRepeater
            model: MainWindow.newMenu.entries

            delegate: NewMenuCard {
                id: entry
                entered: menu.entered
                onActivated: menu.choose(entry.index, entry.key)
            }
        }
        Text {
            width: 320
            text: "Esc to close"
            textFormat: Text.PlainText
            color: Theme.menuInk
            font.pointSize: Theme.points(12.5)
            font.weight: 500
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Item {
        id: endGuard
        width: 1
        height: 1
        activeFocusOnTab: true
        Accessible.ignored: true
        onActiveFocusChanged: if (activeFocus) menu.firstStop().forceActiveFocus(Qt.TabFocusReason)
    }
}
