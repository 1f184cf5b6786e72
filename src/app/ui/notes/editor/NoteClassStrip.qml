import QtQuick
import QuillMark

// The writing surface's class picker: "Inbox", then every current class, in a strip that makes
// only the chips in view, as a planner can have hundreds of classes. A pick only reports the
// class; the rebuilt note selects its chip. Its components are not bound, as the list makes the
// Inbox chip in a context of its own, and read the strip's properties by id.
// qmllint disable unqualified
InViewStrip {
    id: classStrip
    objectName: "noteClassStrip"

    // ClassChoiceEntry rows.
    required property var classes
    // The open note's class; empty for the Inbox.
    required property string selectedId
    // The open note: another one brings its class's chip into view, wherever the strip was.
    required property string noteId

    signal picked(string classId)

    function revealSelected() {
        let at = -1
        const rows = classStrip.classes
        const count = rows ? (rows.count !== undefined ? rows.count : rows.length) : 0
        for (let i = 0; classStrip.selectedId !== "" && i < count; ++i) {
            const row = rows.get !== undefined ? rows.get(i) : rows[i]
            if (row && row.id === classStrip.selectedId) {
                at = i
                break
            }
        }
        classStrip.showChip(at)
    }
    // Once the rebuilt rows are in: the note and its class arrive one after the other.
    onNoteIdChanged: reveal.restart()
    onSelectedIdChanged: reveal.restart()
    Component.onCompleted: reveal.restart()

    Timer {
        id: reveal
        interval: 0
        onTriggered: classStrip.revealSelected()
    }

    spacing: 8
    model: classStrip.classes
    leading: Component {
        // With the gap after it, which the list leaves only between its own chips; its index
        // puts it first for a screen reader.
        FocusScope {
            readonly property int index: -1
            width: inboxChip.width + 8
            height: 38

            NoteClassChip {
                id: inboxChip
                objectName: "noteInboxChip"
                y: 1
                focus: true
                activeFocusOnTab: false
                label: "Inbox"
                selected: classStrip.selectedId === ""
                onActivated: classStrip.picked("")
            }
        }
    }
    delegate: NoteClassChip {
        id: classChip
        objectName: "noteClassChip"

        required property int index
        required property classChoiceEntry record

        y: 1
        // The strip leads Tab from chip to chip; a chip it keeps for reuse is hidden.
        activeFocusOnTab: false
        ReusedRow {
            id: classChipReuse
            row: classChip
        }
        label: classChip.record.name
        widest: classStrip.width
        selected: classChip.record.id === classStrip.selectedId
        onActivated: classStrip.picked(classChip.record.id)
    }
}
