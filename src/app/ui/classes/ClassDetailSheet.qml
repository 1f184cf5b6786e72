import QtQuick
import QuillMark

// The card a Week block opens: which class and day, its details, and joining or editing it.
SheetFrame {
    id: sheet

    readonly property classDetail detail: MainWindow.classDetail

    title: detail.name
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()

    Text {
        text: sheet.detail.date
        color: Theme.muted
        font.pixelSize: 14
        textFormat: Text.PlainText
    }
    Repeater {
        model: sheet.detail.rows
        Row {
            id: line
            required property string label
            required property string value
            required property string detail
            required property bool muted
            spacing: 12
            Text {
                width: 90
                text: line.label
                color: Theme.muted
                font.pixelSize: 13
                font.weight: 600
                textFormat: Text.PlainText
            }
            Text {
                width: 260
                text: line.detail.length > 0 ? line.value + " · " + line.detail : line.value
                color: line.muted ? Theme.faint : Theme.ink
                font.pixelSize: 14
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
    Text {
        width: parent.width
        visible: text.length > 0
        text: sheet.detail.notes
        color: Theme.ink
        font.pixelSize: 14
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
    Row {
        spacing: 8
        PushButton {
            height: 40
            fill: Theme.accent
            ink: Theme.onAccent
            visible: sheet.detail.joinLabel.length > 0
            text: sheet.detail.joinLabel
            onActivated: MainWindow.openMeetingLink(sheet.detail.link)
        }
        PushButton {
            height: 40
            fill: Theme.accentFaint
            ink: Theme.accentInk
            text: "Edit class"
            onActivated: MainWindow.editClass(sheet.detail.classId)
        }
    }
}
