import QtQuick
import QuillMark

// One deleted class, task or grade: what it was and how long it is kept, with "Restore" and a
// delete that asks again ("Delete for good?") before it acts. One that went with its deleted
// class has a note instead of the buttons. The row itself is a Tab stop that acts on nothing:
// the keyboard opens on it and goes to it when the row before has left, so that a second key
// press never restores or deletes an entry the student did not choose.
Item {
    id: row

    required property trashRow record
    // Which delete waits for its second press on the page: this row's key arms this row.
    required property string confirmKey

    signal arm(string key)
    signal restore(string key)
    signal deleteForGood(string key)

    readonly property string kind: record.key.split(":")[0]
    readonly property bool armed: confirmKey === record.key
    readonly property real buttonsWidth: record.restorableAlone
                                         ? restoreButton.implicitWidth + 14 + deleteButton.implicitWidth + 14
                                         : 0

    implicitHeight: Math.max(40, texts.implicitHeight) + 28
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: RecordName.of("", record.title, "Untitled " + kind)
    Accessible.description: record.restorableAlone ? record.detail : record.detail + ". " + wentWithClass.text

    DropShadow {
        target: face
        offsetY: 12
        blur: 32
        radius: 20
        color: Theme.hairline
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 20
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
        Accessible.ignored: true
    }
    KeyFocusOutline {
        anchors.fill: face
        radius: 20
        control: row
    }
    IconTile {
        x: 18
        anchors.verticalCenter: parent.verticalCenter
        kind: row.kind === "class" ? IconKind.Book
              : row.kind === "grade" ? IconKind.GraduationCap
              : row.kind === "note" ? IconKind.Pencil : IconKind.Checklist
        tileColor: Theme.track
        iconColor: Theme.muted
    }
    Column {
        id: texts
        x: 18 + 40 + 14
        width: Math.max(0, row.width - x - 14 - row.buttonsWidth)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Text {
            width: parent.width
            text: row.record.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font.pointSize: Theme.points(16.5)
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: row.record.detail
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: wentWithClass
            objectName: "wentWithClass"
            visible: !row.record.restorableAlone
            width: parent.width
            text: "Went with its class. Restore the class to bring this back too."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.info
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    // Restoring takes the row off the list: the keyboard then goes to the next row itself (or,
    // with none left, the empty list's line), never to the next row's Restore.
    PushButton {
        id: restoreButton
        objectName: "restoreButton"
        takesRowAway: true
        Accessible.ignored: !visible
        visible: row.record.restorableAlone
        x: deleteButton.x - 14 - width
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        text: "Restore"
        description: RecordName.of("Restore", row.record.title, row.kind)
        icon: IconKind.Undo
        fill: Theme.accentSoft
        ink: Theme.accentInk
        onActivated: row.restore(row.record.key)
    }
    PushButton {
        id: deleteButton
        objectName: "deleteButton"
        destructive: true
        Accessible.ignored: !visible
        visible: row.record.restorableAlone
        x: row.width - 14 - width
        anchors.verticalCenter: parent.verticalCenter
        height: 40
        text: row.armed ? "Delete for good?" : "Delete now"
        description: (row.armed ? "Yes, delete for good: " : "Delete now: ") + RecordName.of("", row.record.title, row.kind)
        fill: row.armed ? Theme.dangerSoft : Theme.card
        ink: row.armed ? Theme.dangerInk : Theme.ink
        borderColor: Theme.line
        borderWidth: row.armed ? 0 : 1
        onActivated: {
            if (row.armed)
                row.deleteForGood(row.record.key)
            else
                row.arm(row.record.key)
        }
    }
}
