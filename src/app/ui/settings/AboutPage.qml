import QtQuick
import QuillMark

// About QuillMark: the version and the typeface's licence, and the Updates card, which shows
// the last update message and offers to check, or to download and open a newer release. The
// update state lives in the window, so it outlasts the page.
Item {
    id: page

    readonly property string version: MainWindow.signInState.version
    readonly property bool busy: MainWindow.updateChecking
    readonly property bool available: MainWindow.updateAvailable
    readonly property string message: MainWindow.updateStatus
    readonly property real cardWidth: Math.max(0, Math.min(width - 96, 560))

    Column {
        x: 48
        y: 48
        width: Math.max(0, page.width - 96)
        spacing: 16

        Text {
            width: parent.width
            text: "About QuillMark"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.ink
            font.pointSize: Theme.points(34)
            font.weight: 700
            font.letterSpacing: -0.68
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        SettingsCardFrame {
            objectName: "aboutCard"
            width: page.cardWidth
            height: aboutRows.implicitHeight + 48
            fades: false

            Column {
                id: aboutRows
                x: 24
                y: 24
                width: Math.max(0, page.cardWidth - 48)
                spacing: 6

                Text {
                    width: parent.width
                    text: "QuillMark for desktop, version " + page.version
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.ink
                    font.pointSize: Theme.points(17)
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    width: parent.width
                    text: "Your classes and deadlines, right on time. Today, the week, classes, tasks, Markdown notes, grades and GPA, reminders, imports, backups, and sync with your QuillMark account when you sign in."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Theme.muted
                    font.pointSize: Theme.points(15)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    width: parent.width
                    text: "Archivo typeface under the SIL Open Font Licence."
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.faint
                    font.pointSize: Theme.points(13.5)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        SettingsCardFrame {
            objectName: "updatesCard"
            width: page.cardWidth
            height: updateRows.implicitHeight + 48
            fades: false

            Column {
                id: updateRows
                x: 24
                y: 24
                width: Math.max(0, page.cardWidth - 48)
                spacing: 10

                Text {
                    text: "Updates"
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font.pointSize: Theme.points(17)
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    width: parent.width
                    text: "QuillMark checks when it opens and every few hours. Updates are signed; nothing downloads or installs until you choose."
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Theme.faint
                    font.pointSize: Theme.points(13.5)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    objectName: "updateStatusText"
                    visible: page.message !== ""
                    width: parent.width
                    text: page.message
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Theme.ink
                    font.pointSize: Theme.points(14)
                    Accessible.ignored: true

                    Announcement {
                        message: page.message
                    }
                }
                Row {
                    height: Theme.controlHeight
                    spacing: 10

                    UpdateButton {
                        objectName: "downloadUpdateButton"
                        visible: page.available
                        text: page.busy ? "Downloading…" : "Download and open"
                        busy: page.busy
                        gradient: true
                        ink: Theme.white
                        Accessible.ignored: !visible
                        onActivated: MainWindow.downloadUpdate()
                    }
                    UpdateButton {
                        objectName: "checkUpdatesButton"
                        text: page.busy && !page.available ? "Checking…" : "Check for updates"
                        busy: page.busy
                        onActivated: MainWindow.checkForUpdates()
                    }
                }
            }
        }
    }
}
