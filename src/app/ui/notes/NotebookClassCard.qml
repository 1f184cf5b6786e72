import QtQuick
import QtQuick.Layouts
import QuillMark

// The wide card of the class on now or up next: its badge, status, name and detail, and a pill
// that takes today's note ("Today's note" while on, "Start class note" before). The card opens
// the class's notebook; the pill stands above the card (a sibling, so it takes the pointer
// first) in the place the card's row keeps for it.
Item {
    id: card

    required property notesHome home

    signal selectNotebook(string id)
    signal takeTodaysNote(string classId, bool onNow)

    readonly property bool onNow: home.onNow

    implicitHeight: Math.max(texts.implicitHeight, 48) + 44

    Pressable {
        id: surface
        objectName: "classCard"
        anchors.fill: parent
        radius: Theme.radiusLargeCard
        bodyColor: Theme.classTint(card.home.colorIndex, Theme.dark)
        borderWidth: Theme.dark ? 1 : 0
        borderColor: surface.hovered ? Theme.white22 : Theme.highlight
        Accessible.name: RecordName.of("Show notes for", card.home.className, "this class")
        onActivated: card.selectNotebook(card.home.classId)

        RowLayout {
            x: 22
            y: 22
            width: card.width - 44
            height: card.height - 44
            spacing: 18

            ClassBadge {
                Layout.alignment: Qt.AlignVCenter
                size: 84
                text: card.home.initials
                colorIndex: card.home.colorIndex
            }
            ColumnLayout {
                id: texts
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 4

                Text {
                    Layout.fillWidth: true
                    text: card.home.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.classInk(card.home.colorIndex, Theme.dark)
                    font.pointSize: Theme.points(12.5)
                    font.weight: 700
                    font.letterSpacing: 1.2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: card.home.className
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.ink
                    font.pixelSize: Theme.typeTitle
                    font.weight: 700
                    font.letterSpacing: -0.44
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: card.home.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.muted
                    font.pixelSize: Theme.typeDetail
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            // The pill's place, which the texts never take: they are cut short instead.
            Item {
                Layout.preferredWidth: pill.minimumWidth
                Layout.minimumWidth: pill.minimumWidth
                Layout.preferredHeight: 48
            }
        }
    }
    PillActionButton {
        id: pill
        objectName: "todaysNoteButton"
        x: card.width - 22 - width
        y: (card.height - 48) / 2
        width: minimumWidth
        height: 48
        implicitHeight: 48
        radius: 24
        originHeight: 48
        labelSize: Theme.typeLabel
        filled: true
        icon: card.onNow ? IconKind.Pencil : IconKind.Plus
        text: card.onNow ? "Today's note" : "Start class note"
        description: card.onNow ? RecordName.of("Open today's note for", card.home.className, "this class")
                                : RecordName.of("Start a note for", card.home.className, "this class")
        onActivated: card.takeTodaysNote(card.home.classId, card.home.onNow)
    }
}
