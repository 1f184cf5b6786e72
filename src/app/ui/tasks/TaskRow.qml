import QtQuick
import QuillMark

// The presentations are made by loaders, so that a line makes only the one it shows (the idle
// ones hidden too, which keeps them out of the scene graph a scroll moves). Their
// components read this line's properties by id: a bound component cannot be made by a loader
// inside a list view's delegate in this Qt, so they are left unbound.
// qmllint disable unqualified

// One line of the Tasks page's list: a group's heading, or one task as a list row or as a card
// of the group's grid. In the grid the first card of each grid line takes the line's height and
// the others sit beside it with none, so the page's list view still creates only the lines it
// shows.
Item {
    id: entry
    objectName: "taskRow"

    required property int index
    required property bool heading
    required property int count
    required property bool overdue
    required property int classColor
    required property bool last
    required property int position
    // The whole row: the line and the card read their texts from it.
    required property taskListRow record

    required property bool byClass
    required property bool widgets
    required property int columns
    required property real cardWidth
    required property string completingId

    signal open(string id)
    signal complete(string id)
    signal reopen(string id)

    // The list keeps the lines that leave it, to show other tasks with later. A kept line is
    // hidden and out of the list (a screen reader lists hidden items), so neither Tab nor a
    // screen reader finds it, and nothing in it animates until it shows its new task.
    ReusedRow {
        id: entryReuse
        row: entry
    }

    readonly property int column: entry.position % Math.max(1, entry.columns)
    readonly property bool startsGridLine: entry.column === 0

    height: entry.heading ? headingLoader.height
          : entry.widgets ? (entry.startsGridLine ? (entry.last ? 164 : 178) : 0)
          : listLoader.height

    Loader {
        id: headingLoader
        active: entry.heading
        visible: active
        width: entry.width
        // As tall as the heading it loads.
        sourceComponent: Item {
            id: heading
            readonly property real textHeight: Math.max(titleText.implicitHeight,
                                                        countText.implicitHeight)
            // The header is its taller text and the 6 px above it; 10 px below it the group's
            // tasks.
            implicitHeight: 14 + 6 + heading.textHeight + 10
            Rectangle {
                objectName: "taskGroupMark"
                visible: entry.byClass
                x: 6
                // 3 px below the header's middle.
                y: 14 + (6 + heading.textHeight - 10) / 2 + 3
                width: 10
                height: 10
                radius: 5
                color: Theme.classColor(entry.classColor, Theme.dark)
            }
            Text {
                id: titleText
                objectName: "taskGroupTitle"
                x: entry.byClass ? 25 : 6
                y: 14 + 6
                width: countText.x - 9 - x
                height: heading.textHeight
                text: entry.record.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
                color: entry.overdue ? Theme.dangerInk : Theme.ink
                font.pixelSize: 18
                font.weight: 700
                Accessible.role: Accessible.Heading
                Accessible.name: entry.record.title
            }
            Text {
                id: countText
                x: entry.width - 6 - width
                y: 14 + 6
                height: heading.textHeight
                text: String(entry.count)
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                color: Theme.muted
                font.pixelSize: 15
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Loader {
        id: listLoader
        active: !entry.heading && !entry.widgets
        visible: active
        width: entry.width
        sourceComponent: TaskListLine {
            width: entry.width
            record: entry.record
            completingId: entry.completingId
            animated: entryReuse.inUse
            onOpen: (id) => entry.open(id)
            onComplete: (id) => entry.complete(id)
            onReopen: (id) => entry.reopen(id)
        }
    }
    Loader {
        active: !entry.heading && entry.widgets
        visible: active
        x: entry.column * (entry.cardWidth + 14)
        // Beside the line's first card, which is the line's height above.
        y: entry.startsGridLine ? 0 : -178
        sourceComponent: TaskWidgetCard {
            width: entry.cardWidth
            record: entry.record
            completingId: entry.completingId
            animated: entryReuse.inUse
            onOpen: (id) => entry.open(id)
            onComplete: (id) => entry.complete(id)
            onReopen: (id) => entry.reopen(id)
        }
    }
}
