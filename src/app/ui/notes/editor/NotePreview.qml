import QtQuick
import QuillMark

// The open note rendered, below the reason its last save failed when it did. Links open through
// the window (web and mail links only) and checklist items tick in the stored note.
MarkdownView {
    id: preview

    required property openNote note

    rows: note.blocks
    inset: 28
    // The view is a Tab stop (to scroll by keyboard): it says which note it shows.
    accessibleName: note.titleTrimmed !== "" ? note.titleTrimmed : "Untitled note"
    // The reason stays on one line: a long one makes the preview scroll sideways.
    leastWidth: note.error !== "" ? Math.ceil(errorWidth.advanceWidth(note.error)) : 0

    FontMetrics {
        id: errorWidth
        font.pixelSize: Theme.typeDetail
    }
    // Reads the preview by id, unbound: this Qt never makes a list's header from a bound file.
    // qmllint disable unqualified
    header: Item {
        width: preview.laidWidth
        height: errorLine.visible ? errorLine.implicitHeight + 12 : 0

        NoteErrorLine {
            id: errorLine
            x: preview.inset
            width: preview.laidWidth - 2 * preview.inset
            visible: text !== ""
            text: preview.note.error
        }
    }
    // qmllint enable unqualified
}
