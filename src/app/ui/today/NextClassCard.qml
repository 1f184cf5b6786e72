import QtQuick
import QuillMark

// Where the day stands now: a kicker, the class that is on or next, a note under it and, for
// an online class, the button that joins it. Free time is green, a class in progress is in
// the accent, anything else is plain.
Rectangle {
    id: card

    required property todayView view

    signal openMeetingLink(string url)

    readonly property string busy: view.busyState
    readonly property bool hasLink: view.meetingUrl !== ""
    readonly property real innerWidth: Math.max(0, width - 46)
    // Kicker, headline and note, each closed by a full stop, also when the note is empty.
    readonly property string spoken: view.statusKicker + ". " + view.statusHeadline + ". "
                                     + view.statusDetail
    readonly property bool saysNothing: view.statusKicker === "" && view.statusHeadline === ""
                                        && view.statusDetail === ""

    implicitHeight: 22 + kicker.height + 6 + Math.max(titleColumn.implicitHeight, hasLink ? 44 : 0) + 22
    radius: Theme.radiusLargeCard
    color: busy === "free" ? Theme.tintGreen : busy === "busy" ? Theme.accentWash : Theme.card
    border.width: busy === "outside" || Theme.dark ? 1 : 0
    border.color: Theme.highlight

    Accessible.role: Accessible.StaticText
    Accessible.name: spoken
    // Nothing to read before the first board arrives.
    Accessible.ignored: !visible || saysNothing

    Text {
        id: kicker
        objectName: "statusKicker"
        x: 24
        y: 22
        width: card.innerWidth
        text: card.view.statusKicker
        textFormat: Text.PlainText
        color: card.busy === "free" ? Theme.success : card.busy === "busy" ? Theme.accentInk : Theme.faint
        font.pixelSize: Theme.typeKicker
        font.weight: 700
        font.letterSpacing: 1.2
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Column {
        id: titleColumn
        x: 24
        y: kicker.y + kicker.height + 6
        width: card.innerWidth - (card.hasLink ? join.width + 16 : 0)
        spacing: 6

        Text {
            objectName: "statusHeadline"
            width: titleColumn.width
            text: card.view.statusHeadline
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: 24
            font.weight: 700
            font.letterSpacing: -0.48
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Text {
            objectName: "statusDetail"
            visible: card.view.statusDetail !== ""
            width: titleColumn.width
            text: card.view.statusDetail
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeSubtitle
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    MeetingLinkButton {
        id: join
        objectName: "joinButton"
        visible: card.hasLink
        x: card.width - 22 - width
        y: titleColumn.y + Math.max(0, (Math.max(titleColumn.implicitHeight, 44) - 44) / 2)
        text: card.view.joinLabel
        // The link is read at the click: a refresh in between opens the new one.
        onActivated: card.openMeetingLink(card.view.meetingUrl)
    }
}
