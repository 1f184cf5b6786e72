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
    largeTitle: true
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

    // Focus mode covers the whole window; the card comes back when it ends.
    FocusModeView {
        parent: sheet
        anchors.fill: parent
        z: 10
        visible: sheet.view.wholeWindow
        view: sheet.view
        onToggle: MainWindow.pauseResumeFocus()
        onExit: MainWindow.setFocusOverlay(false)
        onVisibleChanged: visible ? takeFocus() : sheet.takeFocus()
        Component.onCompleted: if (visible) takeFocus()
    }
}
