import QtQuick
import QuillMark

// The formatting commands above the note body, in five groups. A command only names its format
// key; the body editor applies it. Narrower than its commands, the strip grows a line.
Item {
    id: strip

    // A command was chosen: its format key.
    signal chosen(string key)

    implicitHeight: Math.max(42, commands.implicitHeight + 10)
    Accessible.ignored: true

    // The commands come right after the editor's first frame: that frame is for the note's
    // first lines, and the 23 commands were a large share of it.
    FrameWatch {
        onFrameOut: {
            commands.active = true
            watching = false
        }
    }
    Loader {
        id: commands
        objectName: "formattingCommands"
        y: 5
        width: strip.width
        active: false
        sourceComponent: FormattingCommands {}
    }
    Connections {
        target: commands.item
        function onChosen(key) { strip.chosen(key) }
    }
}
