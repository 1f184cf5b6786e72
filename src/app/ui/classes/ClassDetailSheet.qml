pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// The card a class's meeting opens: the class and the day, its meeting link (joining only from
// ten minutes before the meeting until it ends), its details and the student's note.
SheetFrame {
    id: sheet

    readonly property classDetail detail: MainWindow.classDetail
    readonly property bool hasLink: detail.link.length > 0

    title: detail.name
    maxWidth: 520
    onCloseRequested: MainWindow.closeSheet()

    Item {
        width: sheet.fullWidth
        height: Theme.controlHeight

        ClassBadge {
            id: badge
            anchors.verticalCenter: parent.verticalCenter
            size: 64
            colorIndex: sheet.detail.color
            text: sheet.detail.initials
        }
        Text {
            anchors.left: badge.right
            anchors.leftMargin: 12
            anchors.right: editButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: sheet.detail.shortName.length > 0 ? sheet.detail.shortName + " \u00b7 " + sheet.detail.date
                                                    : sheet.detail.date
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.muted
            font.pixelSize: Theme.typeBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PushButton {
            id: editButton
            objectName: "classEditButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Edit class"
            icon: IconKind.Pencil
            fill: Theme.accentSoft
            ink: Theme.accentInk
            onActivated: MainWindow.editClass(sheet.detail.classId)
        }
    }
    // Made only while shown, so a hidden form of the link is never read out.
    Repeater {
        model: sheet.hasLink && sheet.detail.joinable ? 1 : 0
        TaskFormAction {
            width: Math.max(sheet.fullWidth, minimumWidth)
            implicitHeight: 48
            label: sheet.detail.joinLabel
            description: sheet.detail.joinLabel + " (opens in your browser)"
            solid: true
            onActivated: MainWindow.openMeetingLink(sheet.detail.link)
        }
    }
    Repeater {
        model: sheet.hasLink && !sheet.detail.joinable ? 1 : 0
        Pressable {
            width: sheet.fullWidth
            height: 40
            radius: 12
            Accessible.name: "Meeting link, opens in your browser. Join opens 10 minutes before class"
            onActivated: MainWindow.openMeetingLink(sheet.detail.link)

            Text {
                // Clear of the rounded ends and of the focus ring drawn inside the edge.
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: "Meeting link \u00b7 Join opens 10 min before class"
                textFormat: Text.PlainText
                color: Theme.accentInk
                font.pixelSize: Theme.typeSmallLabel
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Rectangle {
        width: sheet.fullWidth
        height: rows.implicitHeight + 8
        radius: 16
        color: Theme.inset
        Accessible.ignored: true

        Column {
            id: rows
            x: 16
            y: 4
            width: parent.width - 32

            Repeater {
                model: sheet.detail.rows

                delegate: Item {
                    id: line

                    required property string label
                    required property string value
                    required property string detail
                    required property bool muted

                    width: rows.width
                    height: Math.max(caption.implicitHeight, valueText.implicitHeight, hint.implicitHeight) + 20

                    Text {
                        id: caption
                        y: 10
                        width: 80
                        text: line.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.faint
                        font.pointSize: Theme.points(12.5)
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        id: valueText
                        x: 92
                        y: 10
                        width: line.width - x - (hint.visible ? hint.implicitWidth + 12 : 0)
                        text: line.value
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: line.muted ? Theme.faint : Theme.ink
                        font.pointSize: Theme.points(14.5)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Text {
                        id: hint
                        anchors.right: parent.right
                        y: 10
                        visible: line.detail.length > 0
                        text: line.detail
                        textFormat: Text.PlainText
                        color: Theme.faint
                        font.pointSize: Theme.points(12.5)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: !visible
                    }
                }
            }
        }
    }
    Column {
        width: sheet.fullWidth
        visible: sheet.detail.notes.length > 0
        spacing: 6

        Text {
            text: "YOUR NOTE"
            textFormat: Text.PlainText
            color: Theme.faint
            font.pointSize: Theme.points(11.5)
            font.weight: 700
            font.letterSpacing: 1.2
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
        Text {
            width: parent.width
            text: sheet.detail.notes
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.pointSize: Theme.points(14.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
    }

    footer: [
        PushButton {
            Layout.fillWidth: true
            text: "Close"
            fill: Theme.accentSoft
            ink: Theme.accentInk
            onActivated: MainWindow.closeSheet()
        }
    ]
}
