pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Delete account": one button, which opens the confirmation in its place. "Delete forever"
// asks the web service to delete the account; while it runs the confirmation says "Deleting…"
// and does nothing more, and a failure stays open with the reason.
FadeInCard {
    id: section

    readonly property reminderSettings settings: ProfileMoreActions.reminderSettings
    readonly property bool confirming: settings.confirmDelete

    // The keyboard follows the button it pressed: into the confirmation ("Cancel", the safe
    // choice) and back to "Delete account" when the confirmation closes.
    property bool keyboardInConfirm: false

    // Gives the keyboard to `target` on the next turn, once the buttons' visibility has followed.
    Timer {
        id: refocus
        property Item target: null
        interval: 0
        onTriggered: if (target) target.forceActiveFocus(Qt.TabFocusReason)
    }

    onConfirmingChanged: {
        if (confirming && openButton.activeFocus) {
            keyboardInConfirm = true
            refocus.target = cancelButton
            refocus.restart()
        } else if (!confirming && keyboardInConfirm) {
            keyboardInConfirm = false
            refocus.target = openButton
            refocus.restart()
        }
    }

    title: "Delete account"
    iconKind: IconKind.Trash
    tileColor: Theme.dangerSoft
    tileInk: Theme.dangerInk

    PushButton {
        id: openButton
        objectName: "deleteAccount"
        Accessible.ignored: !visible
        visible: !section.settings.confirmDelete
        fill: Theme.dangerSoft
        ink: Theme.dangerInk
        icon: IconKind.Trash
        text: "Delete account"
        onActivated: ProfileMoreActions.setDeleteAccountConfirm(true)
    }
    Column {
        visible: section.settings.confirmDelete
        width: section.contentWidth
        spacing: 12

        Text {
            width: parent.width
            text: "This permanently deletes your account, cloud data and reminders, and this "
                  + "account's planner on this computer. This can't be undone, export first if you "
                  + "want a copy."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
        Repeater {
            model: section.settings.deleteError !== "" ? 1 : 0
            delegate: ErrorNotice {
                width: section.contentWidth
                message: section.settings.deleteError
                occasion: section.settings.deleteErrorCount
            }
        }
        Row {
            spacing: 10

            PushButton {
                id: cancelButton
                objectName: "cancelDeleteAccount"
                enabled: !section.settings.deleting
                keepsColours: true
                fill: Theme.card
                ink: Theme.ink
                borderColor: Theme.line
                borderWidth: 1
                text: "Cancel"
                onActivated: ProfileMoreActions.setDeleteAccountConfirm(false)
            }
            PushButton {
                objectName: "deleteForever"
                enabled: !section.settings.deleting
                keepsColours: true
                fill: Theme.dangerSoft
                ink: Theme.dangerInk
                text: section.settings.deleting ? "Deleting…" : "Delete forever"
                onActivated: ProfileMoreActions.deleteAccount()
            }
        }
    }
}
