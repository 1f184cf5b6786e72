pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Clear all data": erases the planner on this device after a confirmation, keeping the
// preferences. It waits while a synced planner could bring cleared work back, and says how the
// last clear went.
FadeInCard {
    id: section

    readonly property reminderSettings settings: ProfileMoreActions.reminderSettings
    readonly property bool canClear: settings.clearSummary !== "" && settings.clearWait === ""
    readonly property bool confirming: settings.confirmClear
    // The keyboard went into the confirmation from the clear button: it comes back there when
    // the confirmation goes, rather than being lost with it.
    property bool keyboardInConfirm: false

    // Gives the keyboard to `target` on the next turn, once the buttons' visibility has followed.
    Timer {
        id: refocus
        property Item target: null
        interval: 0
        onTriggered: if (target) target.forceActiveFocus(Qt.TabFocusReason)
    }

    onConfirmingChanged: {
        if (!confirming && keyboardInConfirm) {
            keyboardInConfirm = false
            refocus.target = clearButton
            refocus.restart()
        }
    }

    title: "Clear all data"
    iconKind: IconKind.Trash
    tileColor: Theme.dangerSoft
    tileInk: Theme.dangerInk

    // The body: 12 px between what is shown.
    Column {
        width: section.contentWidth
        spacing: 12

        SettingsHint {
            objectName: "clearSummary"
            visible: !section.settings.confirmClear
            width: section.contentWidth
            text: section.settings.clearSummary === "" ? "Nothing to clear yet."
                  : "Erase " + section.settings.clearSummary + ". Keeps your preferences."
            Accessible.ignored: !visible
        }
        SettingsHint {
            objectName: "clearWait"
            visible: section.settings.clearWait !== "" && section.settings.clearSummary !== ""
            width: section.contentWidth
            text: section.settings.clearWait
            Accessible.ignored: !visible
        }
        PushButton {
            id: clearButton
            objectName: "clearAllData"
            Accessible.ignored: !visible
            visible: !section.settings.confirmClear
            enabled: section.canClear
            keepsColours: true
            fill: Theme.dangerSoft
            ink: Theme.dangerInk
            icon: IconKind.Trash
            text: "Clear all data"
            onActivated: ProfileMoreActions.setClearDataConfirm(true)
        }
        Repeater {
            model: section.settings.confirmClear ? 1 : 0
            delegate: ClearDataConfirm {
                width: section.contentWidth
                warning: section.settings.clearConfirmText
                Component.onCompleted: {
                    if (clearButton.activeFocus) {
                        section.keyboardInConfirm = true
                        focusKeep()
                    }
                }
                onBackUpFirst: MainWindow.exportBackup()
                onKeep: ProfileMoreActions.setClearDataConfirm(false)
                onClearEverything: ProfileMoreActions.clearData()
            }
        }
        Repeater {
            model: section.settings.clearError !== "" ? 1 : 0
            delegate: ErrorNotice {
                width: section.contentWidth
                message: section.settings.clearError
                occasion: section.settings.clearErrorCount
            }
        }
        Repeater {
            model: section.settings.cleared ? 1 : 0
            delegate: SuccessNotice {
                width: section.contentWidth
                text: "Cleared, your planner is empty."
            }
        }
    }
}
