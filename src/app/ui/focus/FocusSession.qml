pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The focus session: the "Study" card where a session is set up and then watched (the ring,
// pause, stop, and at the end "Mark it done" or another session), or, in focus mode, the
// session filling the window. Every action is a window callback.
SheetFrame {
    id: sheet

    readonly property focusView view: MainWindow.focus
    readonly property bool inSetup: view.phase === "setup"

    title: "Study"
    maxWidth: 460
    bodySpacing: 18
    cardShown: !view.wholeWindow
    // Set up, under way (running or paused), or finished. Start hands the keyboard to Pause, so
    // that a second Return does not stop the session it just started.
    step: inSetup ? "setup" : view.phase === "done" ? "done" : "running"
    stepStart: step === "running" ? session.toggleButton : null
    onCloseRequested: MainWindow.closeSheet()

    Column {
        width: parent.width
        spacing: 4
        FocusCaption {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheet.view.heading
        }
        Text {
            width: parent.width
            text: sheet.view.title
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: 17
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    FocusOptions {
        visible: sheet.inSetup
        width: parent.width
        view: sheet.view
        onUseRounds: (on) => MainWindow.setFocusUseRounds(on)
        onMinutesChosen: (minutes) => MainWindow.setFocusMinutes(minutes)
        onMinutesTyped: (text) => MainWindow.typeFocusMinutes(text)
        onBlockMinutesChosen: (minutes) => MainWindow.setFocusRoundMinutes(minutes)
        onRoundsChosen: (rounds) => MainWindow.setFocusRounds(rounds)
        onSoundChosen: (key) => MainWindow.chooseFocusSound(key)
        onStart: MainWindow.startFocus()
        onCloseRequested: MainWindow.closeSheet()
    }
    FocusRunning {
        id: session
        visible: !sheet.inSetup
        width: parent.width
        view: sheet.view
        onStop: MainWindow.stopFocus()
        onToggle: MainWindow.pauseResumeFocus()
        onWholeWindow: MainWindow.setFocusOverlay(true)
        onMarkDone: MainWindow.completeFocusTask()
        onAgain: MainWindow.resetFocus()
        onCloseRequested: MainWindow.closeSheet()
    }

    // The control that turned focus mode on ("Focus mode"): the keyboard goes back to it when
    // the card comes back, else onto the card's title.
    property Item modeOpener: null
    function leaveMode() {
        if (sheet.modeOpener !== null && sheet.modeOpener.visible && sheet.modeOpener.enabled)
            sheet.modeOpener.forceActiveFocus(Qt.TabFocusReason)
        else
            sheet.takeFocus()
    }

    // Focus mode covers the whole window; the card comes back when it ends.
    FocusModeView {
        parent: sheet
        anchors.fill: parent
        z: 10
        visible: sheet.view.wholeWindow
        view: sheet.view
        onToggle: MainWindow.pauseResumeFocus()
        onExit: MainWindow.setFocusOverlay(false)
        onVisibleChanged: {
            if (visible) {
                const opener = sheet.Window.activeFocusItem
                sheet.modeOpener = opener !== null && sheet.holds(opener) ? opener : null
                takeFocus()
            } else {
                // Once the card shows again.
                Qt.callLater(sheet.leaveMode)
            }
        }
        Component.onCompleted: if (visible) takeFocus()
    }
}
