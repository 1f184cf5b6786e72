import QtQuick
import QuillMark

// The task sheet's meta line: the class dot and name (with "Archived" for an archived class),
// and the due line at the right, cut short when it does not fit.
Item {
    id: meta

    required property taskDetail detail

    implicitHeight: Math.max(className.implicitHeight, due.implicitHeight)
    Accessible.ignored: true

    Row {
        id: lead
        height: meta.height
        spacing: 10

        Rectangle {
            width: 10
            height: 10
            radius: 5
            anchors.verticalCenter: parent.verticalCenter
            color: meta.detail.classColor < 0 ? Theme.lineStrong : Theme.classColor(meta.detail.classColor, Theme.dark)
            Accessible.ignored: true
        }
        Text {
            id: className
            anchors.verticalCenter: parent.verticalCenter
            text: meta.detail.className
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: 15
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            visible: meta.detail.classArchived
            anchors.verticalCenter: parent.verticalCenter
            text: "Archived"
            textFormat: Text.PlainText
            color: Theme.faint
            font.pixelSize: Theme.typeCaption
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    Text {
        id: due
        x: lead.width + 10
        width: Math.max(0, meta.width - lead.width - 10)
        text: meta.detail.dueLine
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        maximumLineCount: 1
        color: meta.detail.dueUrgent ? Theme.dangerInk : Theme.muted
        font.pixelSize: 15
        font.weight: meta.detail.dueUrgent ? 700 : 500
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
