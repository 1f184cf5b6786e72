import QtQuick
import QuillMark

// The task sheet's meta line: the class dot and name (with "Archived" for an archived class),
// and the due line at the right, cut short when it does not fit. The class name keeps its whole
// width while it fits; a name wider than the line is cut short at the line's end, and the due
// line then gives way entirely. A screen reader reads both whole.
Item {
    id: meta
    objectName: "taskDetailMeta"

    required property taskDetail detail

    // What the line holds besides the class name: the dot, and "Archived" when it shows.
    readonly property real besideName: 20 + (archived.visible ? archived.implicitWidth + 10 : 0)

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
            objectName: "taskDetailClassName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(Math.ceil(implicitWidth), meta.width - meta.besideName))
            text: meta.detail.className
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pixelSize: 15
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: archived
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
        objectName: "taskDetailDueLine"
        x: lead.width + 10
        width: Math.max(0, meta.width - lead.width - 10)
        // Not even an ellipsis fits beside a name that fills the line: then nothing is drawn,
        // and a screen reader still reads the due line.
        text: width >= ellipsis.ellipsisWidth ? meta.detail.dueLine : ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        elide: Text.ElideRight
        maximumLineCount: 1
        color: meta.detail.dueUrgent ? Theme.dangerInk : Theme.muted
        font.pixelSize: 15
        font.weight: meta.detail.dueUrgent ? 700 : 500
        Accessible.role: Accessible.StaticText
        Accessible.name: meta.detail.dueLine
    }
    FontMetrics {
        id: ellipsis
        font: due.font
        readonly property real ellipsisWidth: Math.ceil(ellipsis.advanceWidth("\u2026"))
    }
}
