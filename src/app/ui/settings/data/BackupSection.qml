pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Backup & restore": write a backup file, restore one (through the restore dialog), open
// Recently Deleted; under them the last action's notice and, after a restore, its undo banner.
FadeInCard {
    id: section

    readonly property signInState record: MainWindow.signInState
    readonly property reminderSettings settings: ProfileMoreActions.reminderSettings

    title: "Backup & restore"
    iconKind: IconKind.Inbox
    intro: "A backup is a file you keep: it holds every class, task, grade and note, and the web "
           + "app reads it too. Sign-in details aren't in it."

    Column {
        width: section.contentWidth

        SettingsLinkRow {
            objectName: "backUpRow"
            width: parent.width
            title: "Back up my data"
            subtitle: "Save a file you keep"
            icon: IconKind.Download
            showDivider: true
            onActivated: MainWindow.exportBackup()
        }
        SettingsLinkRow {
            objectName: "restoreRow"
            width: parent.width
            title: "Restore a backup"
            subtitle: section.settings.readingBackup ? "Reading the backup…" : "See what would change first"
            icon: IconKind.Undo
            showDivider: true
            onActivated: MainWindow.chooseBackupToRestore()
        }
        SettingsLinkRow {
            objectName: "recentlyDeletedRow"
            width: parent.width
            title: "Recently Deleted"
            subtitle: "Kept for 30 days"
            icon: IconKind.Trash
            trailingText: section.record.trashCount > 0 ? String(section.record.trashCount) : ""
            onActivated: MainWindow.goToPage(PageId.RecentlyDeleted)
        }
    }
    Repeater {
        model: section.record.settingsNotice !== "" ? 1 : 0
        delegate: SuccessNotice {
            width: section.contentWidth
            text: section.record.settingsNotice
            occasion: section.record.settingsNoticeCount
        }
    }
    Repeater {
        model: section.settings.restoreUndoable ? 1 : 0
        delegate: BackupRestoredBanner {
            width: section.contentWidth
            restoring: section.settings.restoring
            onUndoRestore: ProfileMoreActions.undoRestore()
            onKeep: ProfileMoreActions.dismissUndoRestore()
        }
    }
}
