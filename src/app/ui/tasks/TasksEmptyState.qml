import QtQuick
import QuillMark

// The card the Tasks page shows when its list has no task: why it is empty and, when there is
// simply nothing open, an "Add task" button.
Item {
    id: empty

    required property int activeFilters
    required property string tab
    required property string emptyText

    signal addTask()

    readonly property bool filtered: empty.activeFilters > 0
    readonly property bool offersAdd: empty.activeFilters === 0 && empty.tab !== "done"

    implicitHeight: Math.max(190, content.implicitHeight + 56)

    DropShadow {
        target: card
        offsetY: 12
        radius: Theme.radiusCard
        blur: 32
        color: Theme.hairline
    }
    Rectangle {
        id: card
        width: empty.width
        height: empty.height
        radius: Theme.radiusCard
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
    }
    Column {
        id: content
        x: 28
        width: empty.width - 56
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        IconTile {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 52
            kind: empty.filtered ? IconKind.Filter : IconKind.Check
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.filtered ? "Nothing matches"
                                 : empty.tab === "done" ? "Nothing completed yet" : "All caught up"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font.pixelSize: Theme.typeCardTitle
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: empty.emptyText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.muted
            font.pixelSize: Theme.typeBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Pressable {
            id: add
            objectName: "emptyAddTask"
            visible: empty.offersAdd
            anchors.horizontalCenter: parent.horizontalCenter
            width: addLabel.implicitWidth + 62
            height: Theme.controlHeight
            radius: Theme.radiusPill
            bodyColor: Theme.accentSoft
            hoverTint: true
            tintColor: Theme.accentInk
            Accessible.name: "Add task"
            Accessible.ignored: !empty.offersAdd
            onActivated: empty.addTask()

            Row {
                anchors.centerIn: parent
                spacing: 7

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    kind: IconKind.Plus
                    size: 17
                    color: Theme.accentInk
                }
                Text {
                    id: addLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Add task"
                    textFormat: Text.PlainText
                    color: Theme.accentInk
                    font.pixelSize: Theme.typeLabel
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !empty.offersAdd
                }
            }
        }
    }
}
