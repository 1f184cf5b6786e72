import QtQuick
import QuillMark

// The 44 px tick area of a task line or card: a 28 px box in the class colour, filled and ticked
// while the task is done or being completed. It takes its own clicks, so ticking never also
// opens the task.
Pressable {
    id: tick
    objectName: "taskTick"

    required property string title
    required property int classColor
    required property bool done
    required property bool checked
    // Off while the list reuses the box for another task, so that it does not fade into the
    // new task's look.
    property bool animated: true

    readonly property color classInk: Theme.classColor(tick.classColor, Theme.dark)

    width: Theme.controlHeight
    height: Theme.controlHeight
    radius: 12
    // Ticked, the task leaves the list shown (open work, or completed work once reopened).
    takesRowAway: true
    Accessible.name: (tick.done ? "Mark not done: " : "Mark done: ") + RecordName.of("", tick.title, "task")
    Accessible.checkable: true
    // Ticked as drawn, the moment it is drawn so; unticked only once the window has drawn that.
    // A completion lets go of the tick just before the row goes with its task stored done, and a
    // screen reader on it would hear the task undone as it leaves; a row left where it was (a
    // completion that failed) is heard unticked. A box the list keeps for another task tells
    // that task's state as it takes it.
    Accessible.checked: tick.toldChecked
    property bool toldChecked: false
    Component.onCompleted: tick.toldChecked = tick.checked
    onCheckedChanged: {
        if (tick.checked || !tick.animated)
            tick.toldChecked = tick.checked
        untickDrawn.watching = tick.toldChecked !== tick.checked
    }
    onAnimatedChanged: if (tick.animated) tick.toldChecked = tick.checked

    FrameWatch {
        id: untickDrawn
        watching: false
        onFrameOut: {
            untickDrawn.watching = false
            tick.toldChecked = tick.checked
        }
    }

    Rectangle {
        x: 8
        y: 8
        width: 28
        height: 28
        radius: 8
        border.width: 2
        border.color: tick.classInk
        color: tick.checked ? tick.classInk
                            : tick.hovered ? Qt.rgba(tick.classInk.r, tick.classInk.g, tick.classInk.b, 0.22) : "transparent"
        Behavior on color {
            enabled: tick.animated
            ColorAnimation { duration: Theme.reduceMotion ? 0 : 180 }
        }

        CheckMark {
            objectName: "taskCheckMark"
            x: 6.5
            y: 6.5
            width: 15
            height: 15
            stroke: 2.4
            visible: tick.checked
            color: Theme.charcoal
        }
    }
}
