import QtQuick
import QuillMark

// The window's left column: a glass panel 16 px in from the window's left and top edges holding
// the brand row, the New button, the four page entries and, at its foot, the profile button.
// Wide (window at least 1280 px) it shows labels, the open-task badge and the device status;
// narrow, only icons and the avatar, centred.
Item {
    id: sidebar

    property bool wide: true

    signal newButtonActivated()
    signal todayEntryActivated()
    signal notesEntryActivated()
    signal tasksEntryActivated()
    signal gradesEntryActivated()
    signal profileButtonActivated()

    readonly property int page: MainWindow.page
    readonly property real panelWidth: wide ? 264 : 88
    readonly property real sidePadding: wide ? 16 : 12
    readonly property real contentWidth: panelWidth - 2 * sidePadding
    // Brand row, the 204 px entry list and 198 px of fixed gaps, buttons and padding.
    readonly property real minimumColumnHeight: brandRow.height + 204 + 198

    function brandAt(alpha) {
        return Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, alpha)
    }

    DropShadow {
        target: panel
        offsetY: 12
        blur: 32
        radius: 28
        color: Theme.hairline
    }

    Rectangle {
        id: panel
        objectName: "sidebarPanel"
        x: 16
        y: 16
        width: sidebar.panelWidth
        height: Math.max(sidebar.height - 32, sidebar.minimumColumnHeight)
        radius: 28
        border.width: 1
        border.color: Theme.highlight
        gradient: Gradient {
            GradientStop { position: 0.0; color: sidebar.brandAt(0.16) }
            GradientStop { position: 0.55; color: sidebar.brandAt(0.03) }
            GradientStop { position: 1.0; color: sidebar.brandAt(0.08) }
        }

        // The frosted layer over the tinted panel.
        Rectangle {
            anchors.fill: parent
            radius: 28
            color: Theme.glass
        }

        Item {
            id: column
            x: sidebar.sidePadding
            y: 28
            width: sidebar.contentWidth
            height: parent.height - 28 - 16

            Item {
                id: brandRow
                width: parent.width
                height: Math.max(36, brandLabel.visible ? brandLabel.implicitHeight : 0)

                LogoTile {
                    id: logo
                    x: sidebar.wide ? 8 : (brandRow.width - width) / 2
                    y: 0
                }
                Text {
                    id: brandLabel
                    objectName: "brandLabel"
                    visible: sidebar.wide
                    x: logo.x + logo.width + 12
                    anchors.verticalCenter: logo.verticalCenter
                    text: "QuillMark"
                    color: Theme.ink
                    font.pixelSize: 19
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
            }

            NewButton {
                id: newButton
                objectName: "newButton"
                y: brandRow.height + 20
                width: parent.width
                wide: sidebar.wide
                // Told as shown or hidden, as the New menu it opens is.
                expandable: true
                expanded: MainWindow.sheet === SheetId.NewMenu
                onActivated: sidebar.newButtonActivated()
            }

            Column {
                id: entries
                y: newButton.y + newButton.height + 20
                width: parent.width
                spacing: 4

                NavEntry {
                    objectName: "todayEntry"
                    width: entries.width
                    label: "Today"
                    iconKind: 1
                    wide: sidebar.wide
                    // Also for the pages reached from Today (the week) and any page it does not know.
                    selected: sidebar.page < PageId.Notes || sidebar.page > PageId.RecentlyDeleted
                    onActivated: sidebar.todayEntryActivated()
                }
                NavEntry {
                    objectName: "notesEntry"
                    width: entries.width
                    label: "Notes"
                    iconKind: 2
                    wide: sidebar.wide
                    selected: sidebar.page === PageId.Notes
                    onActivated: sidebar.notesEntryActivated()
                }
                NavEntry {
                    objectName: "tasksEntry"
                    width: entries.width
                    label: "Tasks"
                    iconKind: 3
                    wide: sidebar.wide
                    selected: sidebar.page === PageId.Tasks
                    hasBadge: true
                    badgeCount: MainWindow.tasksBadgeCount
                    onActivated: sidebar.tasksEntryActivated()
                }
                NavEntry {
                    objectName: "gradesEntry"
                    width: entries.width
                    label: "Grades"
                    iconKind: 4
                    wide: sidebar.wide
                    selected: sidebar.page === PageId.Grades
                    onActivated: sidebar.gradesEntryActivated()
                }
            }

            ProfileButton {
                objectName: "profileButton"
                width: parent.width
                y: column.height - height
                wide: sidebar.wide
                selected: sidebar.page === PageId.Settings
                initials: MainWindow.profileView.initials
                hasPhoto: MainWindow.hasProfilePhoto
                photoUrl: MainWindow.profilePhotoUrl
                profileName: MainWindow.profileName
                syncTone: MainWindow.syncTone
                syncLabel: MainWindow.syncLabel
                onActivated: sidebar.profileButtonActivated()
            }
        }
    }
}
