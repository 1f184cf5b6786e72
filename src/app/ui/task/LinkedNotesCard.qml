pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The notes linked to the open task, each to open or unlink; the task's other notes as pills
// that link one with a click; and "New note", a note already linked to the task.
DetailCard {
    id: card
    objectName: "linkedNotesCard"

    required property taskDetail detail

    signal openNote(string id)
    signal unlinkNote(string id)
    signal linkNote(string id)
    signal newNote()

    heading: "Linked notes"

    Repeater {
        model: card.detail.linkedNotes

        delegate: Item {
            id: linked

            // The row's note id comes through the model: "id" names no property of an item.
            required property var model
            required property string label

            width: card.innerWidth
            height: 40

            // As wide as its title, "Unlink" right after it; a title too long for the row is
            // cut short inside the button.
            Pressable {
                id: open
                objectName: "openLinkedNote"
                width: Math.min(Math.ceil(title.implicitWidth) + 24, linked.width - unlink.width - 8)
                height: 40
                radius: 12
                bodyColor: hovered ? Theme.accentSoft : Theme.inset
                Accessible.name: RecordName.of("Open note", linked.label, "")
                onActivated: card.openNote(linked.model.id)

                Text {
                    id: title
                    x: 12
                    width: parent.width - 24
                    height: 40
                    verticalAlignment: Text.AlignVCenter
                    text: linked.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.ink
                    font.pixelSize: Theme.typeDetail
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Pressable {
                id: unlink
                x: open.width + 8
                y: 4
                width: unlinkText.implicitWidth + 22
                height: 32
                radius: 16
                bodyColor: hovered ? Theme.accentSoft : "transparent"
                Accessible.name: RecordName.of("Unlink", linked.label, "note")
                onActivated: card.unlinkNote(linked.model.id)

                Text {
                    id: unlinkText
                    anchors.centerIn: parent
                    text: "Unlink"
                    textFormat: Text.PlainText
                    color: Theme.accentInk
                    font.pointSize: Theme.points(13.5)
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
    Item {
        width: card.innerWidth
        height: strip.visible ? 40 : 38

        // A student may have hundreds of notes: the strip makes the pills in view.
        InViewStrip {
            id: strip
            objectName: "linkNoteStrip"
            visible: strip.count > 0
            width: Math.max(0, card.innerWidth - newNote.width - 8)
            height: 40
            spacing: 8
            model: card.detail.linkChoices

            delegate: Pressable {
                id: pill
                objectName: "linkNotePill"

                required property int index
                required property var model
                required property string label

                // The strip leads Tab from pill to pill; a pill it keeps for reuse is hidden.
                activeFocusOnTab: false
                ReusedRow {
                    id: pillReuse
                    row: pill
                }

                // No wider than the strip: a long title is cut short inside the pill.
                width: Math.min(Math.ceil(pillText.implicitWidth) + 28, strip.width)
                height: Theme.chipHeight
                radius: Theme.radiusChip
                bodyColor: hovered ? Theme.track : Theme.inset
                Behavior on bodyColor { ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 } }
                borderColor: Theme.highlight
                borderWidth: Theme.dark ? 1 : 0
                Accessible.name: RecordName.of("Link the note", pill.label, "")
                Accessible.checkable: false
                onActivated: card.linkNote(pill.model.id)

                ChipLabel {
                    id: pillText
                    objectName: "linkNotePillLabel"
                    anchors.centerIn: parent
                    room: pill.width - 28
                    text: "+ " + pill.label
                    color: Theme.ink
                }
            }
        }
        PushButton {
            id: newNote
            objectName: "newTaskNote"
            // At the row's end beside the strip; at its start when there is nothing to link.
            x: strip.visible ? card.innerWidth - width : 0
            height: 38
            radius: 19
            text: "New note"
            icon: IconKind.Pencil
            fill: Theme.accentSoft
            ink: Theme.accentInk
            onActivated: card.newNote()
        }
    }
}
