pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// Other ways of adding: a class, a grade, an import or a handout, each leaving quick add.
RowLayout {
    id: row

    signal addInstead(string id)
    signal handout()

    spacing: 8
    Layout.preferredHeight: 40

    Text {
        Layout.fillHeight: true
        verticalAlignment: Text.AlignVCenter
        text: "Or add"
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Repeater {
        model: [
            { key: "class", icon: IconKind.Calendar, label: "Class" },
            { key: "grade", icon: IconKind.GraduationCap, label: "Grade" },
            { key: "import", icon: IconKind.Download, label: "Import" }
        ]
        delegate: PushButton {
            id: entry
            required property var modelData
            implicitHeight: 40
            // The label plus 62 px: the icon sits in the padding, as on the other pills.
            implicitWidth: contentWidth + 38
            Layout.minimumWidth: implicitWidth
            Layout.preferredWidth: implicitWidth
            icon: entry.modelData.icon
            text: entry.modelData.label
            description: "Add instead: " + entry.modelData.label
            fill: Theme.card
            borderColor: Theme.line
            borderWidth: 1
            onActivated: row.addInstead(entry.modelData.key)
        }
    }
    PushButton {
        implicitHeight: 40
        implicitWidth: contentWidth + 38
        Layout.minimumWidth: implicitWidth
        Layout.preferredWidth: implicitWidth
        icon: IconKind.Document
        text: "Handout"
        description: "Add instead: a handout"
        fill: Theme.card
        borderColor: Theme.line
        borderWidth: 1
        onActivated: row.handout()
    }
    Item {
        Layout.fillWidth: true
    }
}
