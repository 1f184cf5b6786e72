import QtQuick
import QuillMark

// Above an open section in a narrow window: "Profile" goes back to the settings home, beside
// the section's title.
Item {
    id: header

    property string shownSection

    signal back()

    function focusBackButton() { backButton.forceActiveFocus(Qt.TabFocusReason) }

    function titleFor(id) {
        switch (id) {
        case "account": return "Account"
        case "grades": return "Grades & GPA"
        case "semester": return "Term & finals"
        case "appearance": return "Appearance"
        case "reminders": return "Reminders"
        case "data": return "Your data"
        case "import": return "Import"
        }
        return "Profile"
    }

    implicitHeight: Math.max(36, title.implicitHeight)

    Pressable {
        id: backButton
        objectName: "settingsBackButton"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.ceil(backLabel.implicitWidth) + 62
        height: Theme.chipHeight
        radius: Theme.radiusChip
        bodyColor: Theme.accentSoft
        hoverTint: true
        tintColor: Theme.accentInk
        Accessible.name: "Back to Profile"
        onActivated: header.back()

        Row {
            anchors.centerIn: parent
            spacing: 7

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                kind: IconKind.ChevronLeft
                size: 17
                color: Theme.accentInk
            }
            Text {
                id: backLabel
                anchors.verticalCenter: parent.verticalCenter
                text: "Profile"
                textFormat: Text.PlainText
                color: Theme.accentInk
                font.pointSize: Theme.points(14)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Text {
        id: title
        objectName: "settingsSectionTitle"
        x: backButton.width + 14
        width: Math.max(0, header.width - x)
        height: header.height
        verticalAlignment: Text.AlignVCenter
        text: header.titleFor(header.shownSection)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pointSize: Theme.points(30)
        font.weight: 700
        font.letterSpacing: -0.6
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
