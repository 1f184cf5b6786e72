pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Layouts
import QuillMark

// The frame every sheet stands in: the dimmed window and, centred on it, a card with the title
// and its round Close button, optional bands above and below a body, and an optional footer row.
// The card is min(window - 48, maxWidth) wide and never taller than the window less 48 px; what
// does not fit scrolls inside the body. It holds the keyboard while open: on opening the title
// takes it, so no button is armed and no ring shows, and Tab and Shift+Tab go round the sheet's
// own controls only. It is a focus scope: when the focused control is disabled, hidden or
// destroyed, the keyboard stays in the sheet and moves on to the next control (else the title),
// never onto the like of a control that removed its row (that row's main control instead).
// A sheet of several steps names the one it shows (`step`): when it changes, the keyboard goes
// to the new step's first control, or the one the sheet names (`stepStart`), so that no button
// of the old step turns into another one under it.
FocusScope {
    id: frame

    required property string title
    // A sheet whose steps draw their own title and leave this one empty names that text here:
    // it holds the keyboard in the title's stead and is read as the heading where it is drawn.
    property Item titleHolder: null
    readonly property Item titleItem: titleHolder !== null ? titleHolder : header.titleItem
    // The sentence drawn under the title that says what the sheet asks, if any: read with the
    // title as the sheet opens, since the keyboard lands on the title and passes it by.
    property string description
    // The card's widest width.
    required property real maxWidth
    // Set by the window right after it builds the sheet: the card rises and fades in.
    property bool entered: false
    // A sheet whose steps carry their own heading has no title row: its round Close stands this
    // far in from the card's top and right edges, over the body, which then starts at the card's
    // top padding. 0: the title row, with the Close at its right end.
    property real closeCorner: 0
    readonly property bool titleRow: closeCorner <= 0
    // The body scrolls its content; a body that scrolls on its own sets false and is given its
    // height (`bodyHeight`).
    property bool scrolls: true
    // A body that scrolls on its own clips itself, and may reach past its box for what it
    // draws at its edges (a keyboard ring): the frame then leaves it unclipped.
    property bool clipsBody: true
    // How tall the body would like to be, at least bodyMinimumHeight, and (with a reserve) at
    // most the window's height less bodyReserve.
    property real bodyPreferredHeight: bodyColumn.implicitHeight
    property real bodyMinimumHeight: 0
    property real bodyReserve: 0
    // The scrolling content's width when it needs more room than the body gives (it then
    // scrolls sideways too).
    property real bodyMinimumWidth: 0
    property real bodySpacing: 18
    // False while something of the sheet's own covers the window instead of the card.
    property bool cardShown: true

    default property alias content: bodyColumn.data
    // Bands between the header and the body, and between the body and the footer.
    property alias above: aboveColumn.data
    property alias below: belowColumn.data
    // The footer row's items: a RowLayout, so a footer needs an item with Layout.fillWidth (a
    // flexible gap) where its spare width goes.
    property alias footer: footerRow.data

    readonly property real cardWidth: Math.min(width - 48, maxWidth)
    readonly property real innerWidth: cardWidth - 56
    // The width a scrolling body's sections are laid out in: the right-most 14 px are the
    // scroll bar's lane whether or not the bar shows, so a form is as wide in a tall window as
    // in a short one, and stays so as it grows past the window.
    readonly property real laneWidth: scrolls ? body.contentWidth - 14 : innerWidth
    // For a sheet whose content takes the card's whole inner width: all of it while the content
    // fits, less the bar's 14 px only while the body scrolls. The test runs at the width in
    // force, so a content that fits only without the bar keeps it rather than going back and
    // forth.
    readonly property bool barRoom: scrolls && bodyColumn.implicitHeight > body.height
    readonly property real fullWidth: scrolls ? body.contentWidth - (barRoom ? 14 : 0) : innerWidth
    readonly property real bodyHeight: body.height

    // The step shown, for a sheet of several; and the control its keyboard starts on, when not
    // the step's first one.
    property string step: ""
    property Item stepStart: null

    // The header's Close button, a click on the dimmed window, and every Cancel.
    signal closeRequested()

    // Everything of the card but the body: the insets, the header, the bands, the footer and
    // the gaps between them.
    readonly property real bandsHeight: 56 + (titleRow ? header.height + 18 : 0)
                                        + (aboveColumn.height > 0 ? aboveColumn.height + 18 : 0)
                                        + (belowColumn.height > 0 ? belowColumn.height + 18 : 0)
                                        + (footerRow.visible ? footerRow.height + 18 : 0)
    readonly property real bodyWanted: {
        let wanted = frame.bodyPreferredHeight
        if (frame.bodyReserve > 0) wanted = Math.min(wanted, frame.height - frame.bodyReserve)
        return Math.max(frame.bodyMinimumHeight, wanted)
    }
    readonly property real cardHeight: Math.min(bandsHeight + bodyWanted, height - 48)

    // A destroyed control reads as no item at all.
    function holds(item) { return frame.within(item, frame) }

    // The keyboard goes into the sheet without arming anything: onto the title, which no Tab
    // stops at and which draws no ring (a sheet with a field named to start in moves it on).
    function takeFocus() {
        frame.titleItem.forceActiveFocus(Qt.OtherFocusReason)
    }

    // Called by the sheet host once the keyboard is in: a sheet whose typing starts in a field
    // moves the keyboard there on `entering`, then the card comes in.
    signal entering()
    function enter() {
        frame.entering()
        frame.entered = true
    }
    // Past the moment the sheet opened in. A sheet is built as it is selected and its data
    // comes in just after, in the same moment: a step set then is its first, entered as the
    // sheet is (the title keeps the keyboard, and a screen reader announces the sheet).
    property bool opened: false
    onEnteredChanged: if (frame.entered) openMoment.restart()
    Timer {
        id: openMoment
        interval: 0
        onTriggered: frame.opened = true
    }

    // Scrolls the body back to its start.
    function showTop() { body.contentY = 0 }

    // The first and last of the sheet's own Tab stops (the title when it has none).
    function firstStop() {
        const next = startGuard.nextItemInFocusChain(true)
        return next !== null && next !== endGuard && frame.holds(next) ? next : frame.titleItem
    }
    function lastStop() {
        const previous = endGuard.nextItemInFocusChain(false)
        return previous !== null && previous !== startGuard && frame.holds(previous) ? previous : frame.titleItem
    }

    // The control that last held the keyboard inside the sheet, and the Tab stops after it then
    // up to the sheet's end (stand-ins for when the control is destroyed, together with the row
    // or step it stood in, such as a removed meeting row).
    property Item lastFocused: null
    property var stopsAfterLastFocused: []
    // The Tab stops before it then, nearest first: the first of them still there marks its place
    // in the Tab order once it is gone.
    property var stopsBeforeLastFocused: []
    // The containers it stood in, innermost first: where its row stood once the row is gone.
    property var lastPath: []

    function usable(item) {
        return !!item && item !== frame && item !== startGuard && item !== endGuard
               && item.visible && item.enabled && frame.holds(item)
    }
    function stopAfter(item) {
        const next = item.nextItemInFocusChain(true)
        if (next === endGuard || next === startGuard) return frame.firstStop()
        return frame.usable(next) ? next : null
    }
    // Where the keyboard goes when it fell back onto the frame itself: the control it left if
    // that can still take it, else the next one of the step, else the title.
    function recoverFocus() {
        // A new step places the keyboard itself.
        if (stepEntry.running) return
        const now = frame.Window.activeFocusItem
        // A hidden control can keep the keyboard, so a key would still reach it.
        const lost = frame.fellBack(now) || (now !== null && now === frame.lastFocused && !frame.usable(now))
        if (!lost) return
        // A control the press made where the lost one stood ("Wake it" for the snooze chips, and
        // back): the student's next key acts on what took the place of the one they chose.
        let target = frame.usable(frame.lastFocused) ? null : frame.tookPlace()
        if (target !== null)
            target = handOver.safe(target, frame.lastPath, frame.usable)
        if (target !== null) {
            target.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        if (frame.lastFocused !== null && frame.holds(frame.lastFocused))
            target = frame.usable(frame.lastFocused) ? frame.lastFocused : frame.stopAfter(frame.lastFocused)
        if (target === null)
            target = frame.stopsAfterLastFocused.find((stop) => frame.usable(stop)) ?? null
        if (target !== null && target !== frame.lastFocused)
            target = handOver.safe(target, frame.lastPath, frame.usable)
                     ?? frame.stopsAfterLastFocused.find((stop) => frame.usable(stop) && handOver.spares(stop))
                     ?? null
        // The stops after it went too (a list made anew): the first control that spares its
        // row of the nearest container still shown.
        for (let i = 0; target === null && i < frame.lastPath.length; ++i) {
            if (frame.holds(frame.lastPath[i]) && frame.lastPath[i].visible)
                target = frame.firstStopIn(frame.lastPath[i], (stop) => handOver.spares(stop))
        }
        if (target === null)
            target = frame.titleItem
        target.forceActiveFocus(Qt.TabFocusReason)
    }
    // The Tab stop now right after the lost control's place when it is new there (not the
    // control itself nor one that followed it then), else null.
    function tookPlace() {
        const anchor = frame.stopsBeforeLastFocused.find((stop) => frame.usable(stop)) ?? startGuard
        let next = anchor.nextItemInFocusChain(true)
        for (let n = 0; next !== null && !frame.usable(next) && next !== endGuard && n < 100; ++n)
            next = next.nextItemInFocusChain(true)
        if (!frame.usable(next) || next === frame.lastFocused || next === frame.titleItem
                || frame.stopsAfterLastFocused.indexOf(next) >= 0
                || frame.stopsBeforeLastFocused.indexOf(next) >= 0)
            return null
        return next
    }
    // Back from outside the sheet (the undo toast, gone): onto the control that last held the
    // keyboard here, else where the rule for a lost control puts it.
    function regainFocus() {
        frame.forceActiveFocus(Qt.TabFocusReason)
        if (!frame.usable(frame.Window.activeFocusItem)) frame.recoverFocus()
    }
    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() {
            const item = frame.Window.activeFocusItem
            if (frame.fellBack(item)) {
                recovery.restart()
            } else if (frame.usable(item) && item !== frame.titleItem) {
                frame.lastFocused = item
                const stops = []
                for (let next = item.nextItemInFocusChain(true); frame.usable(next) && next !== item
                     && stops.length < 100; next = next.nextItemInFocusChain(true))
                    stops.push(next)
                frame.stopsAfterLastFocused = stops
                const before = []
                for (let prior = item.nextItemInFocusChain(false); frame.usable(prior) && prior !== item
                     && before.length < 24; prior = prior.nextItemInFocusChain(false))
                    before.push(prior)
                frame.stopsBeforeLastFocused = before
                const path = []
                for (let p = item.parent; p !== null && p !== frame; p = p.parent) path.push(p)
                frame.lastPath = path
            }
        }
    }
    RowHandOver { id: handOver }
    // After the change that took the keyboard away has settled.
    Timer {
        id: recovery
        interval: 0
        onTriggered: frame.recoverFocus()
    }

    // Fallen back onto the frame, or onto a container of the control that held the keyboard that
    // is no Tab stop (a loader inside the sheet is a focus scope of its own).
    function fellBack(item) {
        return item === frame || (item !== null && item.activeFocusOnTab !== true && frame.lastPath.indexOf(item) >= 0)
    }

    function within(item, container) {
        return ItemTree.within(item, container)
    }
    // The sheet's first Tab stop inside `container` (which may be one itself) that `takes`, or
    // null: a field's Tab stop is the input inside it.
    function firstStopIn(container, takes) {
        let next = startGuard.nextItemInFocusChain(true)
        for (let n = 0; next !== null && next !== endGuard && next !== startGuard && n < 1000; ++n) {
            if (frame.usable(next) && frame.within(next, container) && (takes === undefined || takes(next))) return next
            next = next.nextItemInFocusChain(true)
        }
        return null
    }
    function enterStep() {
        recovery.stop()
        const named = frame.stepStart !== null && frame.stepStart.visible ? frame.firstStopIn(frame.stepStart) : null
        const target = named ?? frame.firstStopIn(bodyColumn) ?? frame.titleItem
        target.forceActiveFocus(Qt.TabFocusReason)
    }
    // Once the new step is built and laid out. The first step is entered as the sheet is.
    onStepChanged: if (frame.opened) stepEntry.restart()
    Timer {
        id: stepEntry
        interval: 0
        onTriggered: frame.enterStep()
    }
    readonly property bool lastFocusedUsable: frame.lastFocused !== null && frame.lastFocused.visible
                                              && frame.lastFocused.enabled
    onLastFocusedUsableChanged: if (!frame.lastFocusedUsable) recovery.restart()

    // Tab from an item that is no Tab stop of its own (the title) goes on inside the sheet.
    // Escape is taken by the window first; alone, the frame closes on it too.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape) {
            frame.closeRequested()
            event.accepted = true
            return
        }
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier)) return
        if (event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))) {
            frame.lastStop().forceActiveFocus(Qt.BacktabFocusReason)
            event.accepted = true
        } else if (event.key === Qt.Key_Tab) {
            frame.firstStop().forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }

    // The two ends of the sheet's Tab chain: reaching one goes round to the other end.
    Item {
        id: startGuard
        objectName: "sheetStartGuard"
        width: 1
        height: 1
        activeFocusOnTab: true
        Accessible.ignored: true
        onActiveFocusChanged: if (activeFocus) frame.lastStop().forceActiveFocus(Qt.BacktabFocusReason)
    }

    ModalScrim {
        anchors.fill: parent
        opacity: frame.entered ? 1 : 0
        onClicked: frame.closeRequested()
        Behavior on opacity {
            NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOutCurve }
        }
    }

    Item {
        id: cardGroup
        objectName: "sheetCard"
        visible: frame.cardShown
        x: (frame.width - frame.cardWidth) / 2
        y: (frame.height - frame.cardHeight) / 2 + (frame.entered || Theme.reduceMotion ? 0 : 28)
        width: frame.cardWidth
        height: frame.cardHeight
        opacity: frame.entered ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reduceMotion ? 120 : 170
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.easeOutCurve
            }
        }
        Behavior on y {
            NumberAnimation { duration: 340; easing.type: Easing.Bezier; easing.bezierCurve: Theme.bouncyPopCurve }
        }

        DropShadow {
            target: card
            offsetY: 12
            blur: 32
            radius: Theme.radiusCard
            color: Theme.hairline
        }
        Rectangle {
            id: card
            width: parent.width
            height: parent.height
            radius: Theme.radiusCard
            color: Theme.card
            border.width: 1
            border.color: Theme.dark ? Theme.lineStrong : Theme.white75
            Accessible.ignored: true

            // Clicks on the card never reach the dimmed window.
            MouseArea {
                anchors.fill: parent
                Accessible.ignored: true
            }

            SheetHeader {
                id: header
                // Without a title row only its Close shows, in the card's corner and over the body.
                z: frame.titleRow ? 0 : 1
                x: 28
                y: frame.titleRow ? 28 : frame.closeCorner
                width: frame.titleRow ? frame.innerWidth : frame.cardWidth - 28 - frame.closeCorner
                height: implicitHeight
                title: frame.title
                description: frame.description
                titleRead: frame.titleHolder === null
                onCloseActivated: frame.closeRequested()
            }

            Column {
                id: aboveColumn
                x: 28
                y: frame.titleRow ? header.y + header.height + 18 : 28
                width: frame.innerWidth
                spacing: 18
            }

            Flickable {
                id: body
                objectName: "sheetBody"
                x: 28
                y: aboveColumn.height > 0 ? aboveColumn.y + aboveColumn.height + 18 : aboveColumn.y
                width: Math.max(50, frame.innerWidth)
                height: Math.max(0, frame.cardHeight - frame.bandsHeight)
                contentWidth: frame.scrolls ? Math.max(width, frame.bodyMinimumWidth) : width
                contentHeight: frame.scrolls ? Math.max(height, bodyColumn.implicitHeight) : height
                interactive: frame.scrolls
                clip: frame.clipsBody
                boundsBehavior: Flickable.StopAtBounds
                // A body that scrolls on its own has no bars of the frame's; only a body with a
                // minimum width scrolls sideways.
                QQC.ScrollBar.vertical: QQC.ScrollBar {
                    visible: frame.scrolls
                    Accessible.ignored: !visible
                }
                QQC.ScrollBar.horizontal: QQC.ScrollBar {
                    visible: frame.scrolls && frame.bodyMinimumWidth > 0
                    Accessible.ignored: !visible
                }

                // A control that Tab reaches below the fold scrolls into view.
                function reveal(item) {
                    if (!frame.scrolls || item === null || !frame.holds(item)) return
                    // One clicked took the keyboard where the student sees it: shown whole, a
                    // chip half under the body's top edge would move all the body under the
                    // pointer as the click's edit went through.
                    if (!LastInput.keyboard && item.hovered === true) return
                    // While the card is still taking its size the view can be shorter than
                    // the item; scrolling then would open the sheet part-way down.
                    if (!ItemTree.within(item, bodyColumn) || body.height < item.height) return
                    const top = item.mapToItem(bodyColumn, 0, 0).y
                    const bottom = top + item.height
                    if (top < body.contentY) body.contentY = Math.max(0, top - 8)
                    else if (bottom > body.contentY + body.height)
                        body.contentY = Math.min(body.contentHeight - body.height, bottom - body.height + 8)
                }

                Connections {
                    target: frame.Window.window
                    function onActiveFocusItemChanged() { body.reveal(frame.Window.activeFocusItem) }
                }
                // The focused control moves when the content above it grows or shrinks (a row
                // added over "Add another meeting time"): it is kept in view, ring and all.
                Timer {
                    id: revealAgain
                    interval: 0
                    onTriggered: body.reveal(frame.Window.activeFocusItem)
                }

                // As wide as a whole-width sheet's content: a sheet of sections gives each
                // the lane's width.
                Column {
                    id: bodyColumn
                    width: frame.fullWidth
                    height: frame.scrolls ? implicitHeight : body.height
                    spacing: frame.bodySpacing
                    onImplicitHeightChanged: revealAgain.restart()
                }
            }

            Column {
                id: belowColumn
                x: 28
                y: body.y + body.height + 18
                width: frame.innerWidth
                spacing: 18
            }

            RowLayout {
                id: footerRow
                objectName: "sheetFooter"
                x: 28
                y: card.height - 28 - height
                width: frame.innerWidth
                spacing: 10
                visible: children.length > 0
            }
        }
    }

    Item {
        id: endGuard
        objectName: "sheetEndGuard"
        width: 1
        height: 1
        activeFocusOnTab: true
        Accessible.ignored: true
        onActiveFocusChanged: if (activeFocus) frame.firstStop().forceActiveFocus(Qt.TabFocusReason)
    }
}
