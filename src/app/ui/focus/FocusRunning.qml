pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// A session under way or just finished: the round marks, the ring with the time left (or
// "Done"), then the controls, or the finished panel. Each tick changes only the ring's arc and
// the clock texts; everything else keeps its values.
Column {
    id: running

    required property focusView view
    readonly property bool finished: view.phase === "done"
    // Pause or Resume: where the keyboard goes when a session starts, rather than onto Stop.
    readonly property Item toggleButton: pauseButton

    signal stop()
    signal toggle()
    signal wholeWindow()
    signal markDone()
    signal again()
    signal closeRequested()

    spacing: 16

    // One mark a study round: done, the current one (wide) and those still to come.
    Item {
        visible: running.view.marks.length > 0
        width: running.width
        height: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: running.view.roundLine
        Accessible.ignored: !visible
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Repeater {
                model: running.view.marks
                Rectangle {
                    required property int modelData
                    width: modelData === 1 ? 20 : 8
                    height: 6
                    radius: 3
                    color: modelData === 0 ? Theme.brandStrong
                         : modelData === 1 ? (running.view.onBreak ? Theme.okInk : Theme.brandStrong)
                         : Theme.lineStrong
                    Accessible.ignored: true
                    Behavior on width { NumberAnimation { duration: Theme.reduceMotion ? 0 : 200 } }
                }
            }
        }
    }

    Item {
        width: running.width
        height: 180
        Item {
            id: ringBox
            objectName: "focusProgressRing"
            x: Math.max(running.width - 180, 0) / 2
            width: 180
            height: 180
            Accessible.role: Accessible.StaticText
            Accessible.name: running.finished ? running.view.doneText
                                              : running.view.clock + " " + running.view.clockNote
            Accessible.ignored: !visible
            ProgressRing {
                anchors.fill: parent
                progress: running.view.progress
                stroke: 11
                // A circle of radius 74 in a 180 px box, that box scaled onto this one less half
                // the 11 px stroke on every side: its centre line 69.5 px out, 150 px across.
                radius: 74 * (width - 11) / 180
                trackColor: Theme.inset
                arcColor: running.view.onBreak ? Theme.okInk : Theme.brandStrong
            }
            Column {
                anchors.centerIn: parent
                width: 180
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: running.finished ? "Done" : running.view.clock
                    color: running.finished ? Theme.accentInk : Theme.ink
                    font.pixelSize: running.finished ? 30 : 38
                    font.weight: running.finished ? 700 : 600
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: running.finished ? running.view.doneText : running.view.clockNote
                    color: running.finished ? Theme.muted : Theme.faint
                    font.pixelSize: running.finished ? 13 : 12
                    font.weight: 500
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
            }
        }
    }

    // Running or paused: Stop and Pause/Resume side by side, "Focus mode" below.
    Column {
        visible: !running.finished
        width: running.width
        spacing: 10
        // Each its label's width and half of what the two leave.
        Row {
            id: controlRow
            readonly property real share: Math.max(0, (running.width - 10 - stopButton.implicitWidth
                                                       - pauseButton.implicitWidth) / 2)
            spacing: 10
            FocusPillButton {
                id: stopButton
                objectName: "focusStop"
                width: implicitWidth + controlRow.share
                text: "Stop"
                onActivated: running.stop()
            }
            FocusPillButton {
                id: pauseButton
                objectName: "focusToggle"
                width: implicitWidth + controlRow.share
                primary: true
                text: running.view.toggleText
                onActivated: running.toggle()
            }
        }
        FocusPillButton {
            width: Math.max(running.width, implicitWidth)
            text: "Focus mode"
            onActivated: running.wholeWindow()
        }
    }

    // Finished: mark the task done, go again, or close.
    Column {
        visible: running.finished
        width: running.width
        spacing: 10
        // The end is heard wherever the keyboard lands.
        Announcement {
            message: running.finished ? running.view.label : ""
        }
        FocusPillButton {
            visible: running.view.canComplete
            width: Math.max(implicitWidth, running.width)
            height: 50
            primary: true
            icon: IconKind.Check
            text: "Mark it done"
            onActivated: running.markDone()
        }
        FocusPillButton {
            width: Math.max(implicitWidth, running.width)
            text: "Another session"
            onActivated: running.again()
        }
        FocusPillButton {
            width: Math.max(implicitWidth, running.width)
            text: "Close"
            onActivated: running.closeRequested()
        }
    }
}
