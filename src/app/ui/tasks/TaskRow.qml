import QtQuick
import QuillMark

// One task of the Tasks page: a tick circle that completes it (or reopens a done one), its
// title and detail line, and its due label. Pressing the row opens the task.
Item {
    id: row

    required property string id
    required property string title
    required property string meta
    required property string dueLabel
    required property string tone
    required property bool done
    required property string completingId

    signal complete(string id)
    signal reopen(string id)
    signal open(string id)

    readonly property bool completing: row.completingId === row.id && !row.done

    height: 60

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: openButton.hovered ? Theme.cardSunken : Theme.card
        border.width: 1
        border.color: Theme.line
    }
    PressButton {
        id: openButton
        anchors.fill: parent
        outlineRadius: 14
        Accessible.name: row.title + ", " + row.meta + ", " + row.dueLabel
        onActivated: row.open(row.id)
    }
    PressButton {
        id: tick
        x: 14
        width: 26
        height: 26
        anchors.verticalCenter: parent.verticalCenter
        outlineRadius: 13
        Accessible.role: Accessible.CheckBox
        Accessible.name: row.done ? "Mark " + row.title + " as open" : "Mark " + row.title + " done"
        Accessible.checkable: true
        Accessible.checked: row.done || row.completing
        onActivated: row.done ? row.reopen(row.id) : row.complete(row.id)

        Rectangle {
            anchors.fill: parent
            radius: 13
            color: row.done || row.completing ? Theme.success : Theme.card
            border.width: 2
            border.color: row.done || row.completing ? Theme.success : Theme.lineStrong
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: row.done || row.completing
            text: "✓"
            color: Theme.onAccent
            font.pixelSize: 15
        }
    }
    Column {
        anchors.left: tick.right
        anchors.leftMargin: 14
        anchors.right: due.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: row.completing ? "Done!" : row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.done ? Theme.muted : Theme.ink
            font.strikeout: row.done
            font.pixelSize: 16
            font.weight: 600
        }
        Text {
            width: parent.width
            text: row.meta
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: 13
        }
    }
    Text {
        id: due
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: row.dueLabel
        textFormat: Text.PlainText
        color: row.tone === "danger" ? Theme.dangerInk : row.tone === "accent" ? Theme.accentInk : Theme.muted
        font.pixelSize: 13
        font.weight: 600
    }
}
