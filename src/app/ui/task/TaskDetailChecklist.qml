pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The task sheet's checklist card: the steps with their ticks, then a field that adds a step
// on Return or with the round add button.
DetailCard {
    id: card

    required property taskDetail detail

    signal addItem(string text)
    signal toggleItem(int index)

    heading: ""

    function addStep() {
        card.send(input.shownText)
        input.clear()
        input.focusInput()
    }
    // Adds the step and, once the list holds it (stored), says so: the field empties and keeps
    // the keyboard, and nothing else would tell that the step went in.
    function send(text) {
        added.after(() => card.addItem(text), "Step added")
    }

    // The card's own title row carries the count beside "Checklist".
    Row {
        spacing: 8

        Text {
            text: "Checklist"
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeBlockHeading
            font.weight: 700
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            visible: card.detail.subtaskProgress.length > 0
            text: card.detail.subtaskProgress
            textFormat: Text.PlainText
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    Repeater {
        model: card.detail.subtasks

        delegate: DetailStepRow {
            width: card.innerWidth
            onToggled: (index) => card.toggleItem(index)
        }
    }
    Row {
        width: card.innerWidth
        spacing: 8

        TextField {
            id: input
            width: Math.max(72, card.innerWidth - 48)
            height: 40
            label: "New checklist item"
            placeholderText: "Add a smaller step"
            // As long as a step is kept.
            maximumLength: 200
            onAccepted: (text) => {
                card.send(text)
                input.clear()
            }
        }
        IconButton {
            icon: IconKind.Plus
            ink: Theme.accentInk
            fill: hovered ? Theme.track : Theme.accentSoft
            tip: "Add checklist item"
            onActivated: card.addStep()
        }
        AddedAnnouncement {
            id: added
            count: card.detail.subtasks?.count ?? 0
        }
    }
}
