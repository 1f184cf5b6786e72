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

    Text {
        objectName: "emailLoading"
        visible: section.settings.emailState === "loading"
        width: section.contentWidth
        text: "Loading your email settings…"
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Row {
        visible: section.settings.emailState === "failed"
        width: section.contentWidth
        spacing: 12

        Text {
            width: parent.width - retry.width - 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Couldn't load your email settings."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.dangerInk
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
        PushButton {
            id: retry
            objectName: "retryEmail"
            height: 40
            fill: Theme.accentTint
            ink: Theme.accentInk
            text: "Try again"
            onActivated: ProfileMoreActions.loadEmailPrefs()
        }
    }
    Column {
        visible: section.settings.emailState === "ready"
        width: section.contentWidth

        Repeater {
            model: section.settings.emailRows
            delegate: EmailPrefSwitch {
                width: section.contentWidth
                onToggled: (index) => ProfileMoreActions.toggleEmailPref(index)
            }
        }
    }
    Text {
        objectName: "unsubscribedNote"
        visible: section.settings.emailState === "ready" && section.settings.unsubscribedAll
        width: section.contentWidth
        text: "You unsubscribed from all QuillMark email. Turn any switch back on to start "
              + "receiving it again."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.warn
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    Repeater {
        model: section.settings.emailProblem !== "" ? 1 : 0
        delegate: FormErrorNotice {
            width: section.contentWidth
            message: section.settings.emailProblem
        }
    }
}
