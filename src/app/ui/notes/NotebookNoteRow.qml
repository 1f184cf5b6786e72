import QtQuick
import QuillMark

// One note of the notebook view: the title with its day on the right, and a one-line preview
// when the note has one.
Pressable {
    id: row

    required property string title
    required property string dayLabel
    required property string preview

    implicitHeight: Math.max(78, lines.implicitHeight + 28)
    radius: 18
    bodyColor: row.hovered ? Theme.glassStrong : Theme.card
    borderColor: Theme.dark ? Theme.highlight : "transparent"
    borderWidth: Theme.dark ? 1 : 0
    Accessible.name: RecordName.of("Open", title, "note") + ", " + dayLabel

    Column {
        id: lines
        x: 18
        width: row.width - 36
        y: (row.height - height) / 2
        spacing: 4

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, day.implicitHeight)

            Text {
                id: titleText
                width: parent.width - day.implicitWidth - 12
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.ink
                font.pixelSize: 17
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: day
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.dayLabel
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: Theme.typeDetail
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            visible: row.preview.length > 0
            width: parent.width
            text: row.preview
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pixelSize: Theme.typeBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
}
