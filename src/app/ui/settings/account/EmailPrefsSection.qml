pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Email": the signed-in account's e-mail preferences, fetched when the card is built; each
// switch saves at once, and a save that fails puts its switch back with a line saying so.
FadeInCard {
    id: section

    readonly property reminderSettings settings: ProfileMoreActions.reminderSettings

    title: "Email"
    iconKind: IconKind.Mail
    intro: "What QuillMark sends to your inbox. Separate from the reminders on this computer."

    Component.onCompleted: ProfileMoreActions.loadEmailPrefs()

    // The body: one of the three states, then the save notice; 8 px between what is shown.
    Column {
        objectName: "emailBody"
        width: section.contentWidth
        spacing: 8

        SettingsHint {
            objectName: "emailLoading"
            visible: section.settings.emailState === "loading"
            width: parent.width
            text: "Loading your email settings…"
            Accessible.ignored: !visible
        }
        SettingsHint {
            objectName: "emailFailed"
            visible: section.settings.emailState === "failed"
            width: parent.width
            text: "Couldn't load your email settings."
            Accessible.ignored: !visible
        }
        Item {
            objectName: "retryEmailRow"
            visible: section.settings.emailState === "failed"
            width: parent.width
            height: 44

            PushButton {
                objectName: "retryEmail"
                fill: Theme.accentSoft
                ink: Theme.accentInk
                text: "Try again"
                onActivated: ProfileMoreActions.loadEmailPrefs()
            }
        }
        // The switches, then the note when every e-mail is off; 4 px apart.
        Column {
            visible: section.settings.emailState === "ready"
            width: parent.width
            spacing: 4

            Repeater {
                model: section.settings.emailRows
                delegate: SwitchRow {
                    required property emailPrefRow record
                    required property int index

                    objectName: "emailPrefRow"
                    width: section.contentWidth
                    title: record.title
                    hint: record.detail
                    checked: record.on
                    Accessible.description: record.detail
                    onActivated: ProfileMoreActions.toggleEmailPref(index)
                }
            }
            SettingsHint {
                objectName: "unsubscribedNote"
                visible: section.settings.unsubscribedAll
                width: parent.width
                text: "You unsubscribed from all QuillMark email. Turn any switch back on to "
                      + "start receiving it again."
                Accessible.ignored: !visible || !parent.visible
            }
        }
        Repeater {
            model: section.settings.emailProblem !== "" ? 1 : 0
            delegate: ErrorNotice {
                width: section.contentWidth
                message: section.settings.emailProblem
                occasion: section.settings.emailProblemCount
            }
        }
    }
}
