pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// One piece of dated work found in a handout, on a rounded tile: the round tick that includes it
// or leaves it out, its kind, its title and due date (which the student may edit; each edit goes
// out with the row's number), where it was found, and a hint when no date was found. A row left
// out dims its content.
Item {
    id: row
    objectName: "handoutCandidate"

    required property int index
    required property string dueText
    required property string kindLabel
    required property string sourceText
    required property string timeText
    required property string title
    required property bool needsDate
    required property bool include

    signal toggle(int index)
    // "title" or "due" of row `index` edited.
    signal itemEdited(string field, int index, string text)

    implicitHeight: Math.max(44, content.implicitHeight) + 24

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
        Accessible.ignored: true
    }

    Pressable {
        objectName: "includeToggle"
        x: 12
        y: 12
        width: Theme.controlHeight
        height: Theme.controlHeight
        radius: Theme.radiusPill
        // Named by what pressing it does, as the timetable review's rows are: a tick state as
        // well would be heard "pressed" beside "Leave out", which sounds left out.
        Accessible.name: RecordName.of(row.include ? "Leave out" : "Include", row.title, "task")
        onActivated: row.toggle(row.index)

        Rectangle {
            objectName: "includeCircle"
            x: 10
            y: 10
            width: 24
            height: 24
            radius: 12
            color: row.include ? Theme.brand : "transparent"
            border.width: row.include ? 0 : 2
            border.color: Theme.classNeutral
            Accessible.ignored: true
            Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 200 } }

            CheckMark {
                x: 5
                y: 5
                visible: row.include
            }
        }
    }

    Column {
        id: content
        x: 64
        y: 12
        width: row.width - 76
        spacing: 8
        opacity: row.include ? 1 : Theme.opacityExcluded

        RowLayout {
            width: content.width
            height: 40
            spacing: 8

            Item {
                Layout.preferredWidth: 92
                Layout.minimumWidth: 92
                Layout.preferredHeight: 40

                Rectangle {
                    y: 8
                    width: kindText.implicitWidth + 18
                    height: 24
                    radius: 12
                    color: row.kindLabel === "Exam" ? Theme.warnSoft
                           : row.kindLabel === "Quiz" ? Theme.infoSoft : Theme.track
                    Accessible.ignored: true

                    Text {
                        id: kindText
                        anchors.centerIn: parent
                        text: row.kindLabel
                        textFormat: Text.PlainText
                        color: row.kindLabel === "Exam" ? Theme.warn
                               : row.kindLabel === "Quiz" ? Theme.info : Theme.muted
                        font.pointSize: Theme.points(12.5)
                        font.weight: 700
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            TextField {
                objectName: "itemTitle"
                Layout.fillWidth: true
                Layout.minimumWidth: 72
                Layout.preferredHeight: 40
                text: row.title
                label: "Title"
                fontSize: 14
                onEdited: (text) => row.itemEdited("title", row.index, text)
            }
            TextField {
                objectName: "itemDue"
                // A quarter of what the title and date share (the title takes three).
                Layout.preferredWidth: Math.max(72, (content.width - 92 - 16) / 4)
                Layout.minimumWidth: 72
                Layout.preferredHeight: 40
                text: row.dueText
                label: "Due date"
                placeholderText: "YYYY-MM-DD"
                fontSize: 14
                onEdited: (text) => row.itemEdited("due", row.index, text)
            }
        }
        Text {
            width: content.width
            text: row.sourceText + (row.timeText.length > 0 ? " · " + row.timeText : "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: content.width
            visible: row.needsDate
            text: "No date was found. Add one, or it saves without a deadline."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.warn
            font.pixelSize: Theme.typeCaption
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
