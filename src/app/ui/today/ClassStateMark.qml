import QtQuick
import QuillMark

// Where a meeting stands: a "Now" or "Done" pill, or a bell with the start time still to come.
Item {
    id: mark

    property string stateWord
    property string startTime

    readonly property bool pill: stateWord === "now" || stateWord === "done"

    implicitWidth: pill ? pillText.implicitWidth + 24
                        : stateWord === "upcoming" ? 15 + 5 + startText.implicitWidth : 0
    implicitHeight: pill ? 26 : stateWord === "upcoming" ? Math.max(15, startText.implicitHeight) : 0
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        visible: mark.pill
        anchors.fill: parent
        radius: 13
        color: mark.stateWord === "now" ? Theme.okInk : Theme.track
        Accessible.ignored: true

        Text {
            id: pillText
            anchors.centerIn: parent
            text: mark.stateWord === "now" ? "Now" : "Done"
            textFormat: Text.PlainText
            color: mark.stateWord === "now" ? Theme.onAccent : Theme.muted
            font.pointSize: mark.stateWord === "now" ? Theme.points(12.5) : Theme.points(13)
            font.weight: mark.stateWord === "now" ? 700 : 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !mark.pill
        }
    }
    Row {
        visible: mark.stateWord === "upcoming"
        anchors.right: parent.right
        spacing: 5

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            kind: IconKind.Bell
            size: 15
            color: Theme.muted
        }
        Text {
            id: startText
            anchors.verticalCenter: parent.verticalCenter
            text: mark.startTime
            textFormat: Text.PlainText
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: mark.stateWord !== "upcoming"
        }
    }
}
