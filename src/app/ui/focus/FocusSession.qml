import QtQuick
import QuillMark

// The focus session's card: set up one block or rounds and a sound, then watch the clock, pause,
// stop, and at the end start again or mark the task done. Every action is a window callback.
SheetFrame {
    id: sheet

    readonly property focusView view: MainWindow.focus
    readonly property bool inSetup: view.phase === "setup"
    readonly property bool finished: view.phase === "done"

    title: "Focus"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()

    Text {
        width: parent.width
        text: sheet.view.heading
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: 12
        font.weight: 700
        font.letterSpacing: 1.2
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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

    // Setting up.
    Flow {
        width: parent.width
        spacing: 8
        visible: sheet.inSetup
        ChoiceChip {
            text: "One block"
            selected: !sheet.view.pomodoro
            onActivated: MainWindow.setFocusUseRounds(false)
        }
        ChoiceChip {
            text: "Pomodoro"
            selected: sheet.view.pomodoro
            onActivated: MainWindow.setFocusUseRounds(true)
        }
    }
    Flow {
        width: parent.width
        spacing: 8
        visible: sheet.inSetup && !sheet.view.pomodoro
        Repeater {
            model: sheet.view.presets
            delegate: ChoiceChip {
                required property int modelData
                text: modelData + " min"
                selected: MainWindow.focus.minutes === modelData
                onActivated: MainWindow.setFocusMinutes(modelData)
            }
        }
    }
    Flow {
        width: parent.width
        spacing: 8
        visible: sheet.inSetup && sheet.view.pomodoro
        Repeater {
            model: sheet.view.roundChoices
            delegate: ChoiceChip {
                required property int modelData
                text: modelData + " rounds"
                selected: MainWindow.focus.rounds === modelData
                onActivated: MainWindow.setFocusRounds(modelData)
            }
        }
    }
    Text {
        width: parent.width
        visible: sheet.inSetup && sheet.view.pomodoro
        text: sheet.view.summary
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: 13
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Flow {
        width: parent.width
        spacing: 8
        visible: sheet.inSetup
        Repeater {
            model: sheet.view.sounds
            delegate: ChoiceChip {
                required property focusSound modelData
                text: modelData.label
                selected: MainWindow.focus.sound === modelData.key
                onActivated: MainWindow.chooseFocusSound(modelData.key)
            }
        }
    }
    PushButton {
        height: 40
        fill: Theme.accent
        ink: Theme.onAccent
        visible: sheet.inSetup
        text: sheet.view.startText
        onActivated: MainWindow.startFocus()
    }

    // Running, paused or finished.
    Text {
        width: parent.width
        visible: !sheet.inSetup && !sheet.finished
        text: sheet.view.roundLine
        textFormat: Text.PlainText
        color: sheet.view.onBreak ? Theme.okInk : Theme.muted
        font.pixelSize: 12
        font.weight: 700
        font.letterSpacing: 1.2
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: parent.width
        visible: !sheet.inSetup
        text: sheet.finished ? sheet.view.doneText : sheet.view.clock
        textFormat: Text.PlainText
        color: sheet.view.onBreak ? Theme.okInk : Theme.ink
        font.pixelSize: sheet.finished ? 22 : 44
        font.weight: 700
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: parent.width
        visible: !sheet.inSetup && !sheet.finished
        text: sheet.view.clockNote
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: 13
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: parent.width
        visible: sheet.view.soundError !== ""
        text: sheet.view.soundError
        textFormat: Text.PlainText
        color: Theme.dangerInk
        font.pixelSize: 13
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Flow {
        width: parent.width
        spacing: 8
        visible: !sheet.inSetup
        PushButton {
            height: 40
            fill: Theme.accent
            ink: Theme.onAccent
            visible: !sheet.finished
            text: sheet.view.toggleText
            onActivated: MainWindow.pauseResumeFocus()
        }
        PushButton {
            height: 40
            fill: Theme.cardSunken
            visible: !sheet.finished
            text: "Stop"
            onActivated: MainWindow.stopFocus()
        }
        PushButton {
            height: 40
            fill: Theme.cardSunken
            visible: sheet.finished
            text: "Another session"
            onActivated: MainWindow.resetFocus()
        }
        PushButton {
            height: 40
            fill: Theme.accent
            ink: Theme.onAccent
            visible: sheet.finished && sheet.view.canComplete
            text: "Mark it done"
            onActivated: MainWindow.completeFocusTask()
        }
    }
}
