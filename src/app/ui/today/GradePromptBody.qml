import QtQuick
import QuillMark

// Asks for the result of a finished task whose grade follow-up is open: "Enter grade" opens the
// add-grade sheet for it, "No grade" stops the asking. Absent while no follow-up is open.
Item {
    id: card

    required property todayExtrasPanel extras

    signal logFollowUpGrade()
    signal skipFollowUp()

    implicitHeight: body.implicitHeight + 44

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLargeCard
        color: Theme.tintGreen
        border.width: Theme.dark ? 1 : 0
        border.color: Theme.highlight
        Accessible.ignored: true
    }
    Column {
        id: body
        x: 22
        y: 22
        width: card.width - 44
        spacing: 14

        Column {
            width: body.width
            spacing: 5

            Text {
                width: body.width
                text: "HOW DID IT GO?"
                textFormat: Text.PlainText
                color: Theme.success
                font.pixelSize: Theme.typeKicker
                font.weight: 700
                font.letterSpacing: 1.2
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "followUpTitle"
                width: body.width
                height: Math.min(implicitHeight, 54)
                text: card.extras.followUpTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                clip: true
                color: Theme.ink
                font.pixelSize: Theme.typeCardTitle
                font.weight: 700
                font.letterSpacing: -0.4
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: body.width
                text: card.extras.followUpDetail + ". Add the result once it's back."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.muted
                font.pixelSize: Theme.typeBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Row {
            spacing: 10
            height: Theme.controlHeight

            PushButton {
                objectName: "enterGradeButton"
                text: "Enter grade"
                description: RecordName.of("Enter the grade for", card.extras.followUpTitle, "this task")
                fill: Theme.ink
                ink: Theme.canvas
                onActivated: card.logFollowUpGrade()
            }
            PushButton {
                objectName: "noGradeButton"
                text: "No grade"
                description: "No grade for this one, stop asking"
                fill: Theme.card
                ink: Theme.ink
                borderColor: Theme.line
                borderWidth: 1
                onActivated: card.skipFollowUp()
            }
        }
    }
}
