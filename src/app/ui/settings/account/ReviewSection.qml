pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Rate QuillMark": one to five stars and an optional comment, sent to the maker; after a
// review is accepted, thanks and "Leave another".
FadeInCard {
    id: section

    readonly property reminderSettings settings: ProfileMoreActions.reminderSettings

    title: "Rate QuillMark"
    iconKind: IconKind.Star
    intro: "Enjoying the app? Drop a rating."

    Repeater {
        model: section.settings.reviewSent ? 0 : 1
        delegate: ReviewForm {
            width: section.contentWidth
            rating: section.settings.rating
            ratingLabel: section.settings.ratingLabel
            comment: section.settings.reviewComment
            sending: section.settings.reviewSending
            error: section.settings.reviewError
            errorCount: section.settings.reviewErrorCount
            onPick: (stars) => ProfileMoreActions.setReviewRating(stars)
            onCommentEdited: (text) => ProfileMoreActions.reviewTextEdited(text)
            onSend: ProfileMoreActions.sendReview()
        }
    }
    Repeater {
        model: section.settings.reviewSent ? 1 : 0
        delegate: Column {
            width: section.contentWidth
            spacing: 10

            IconTile {
                objectName: "thanksTile"
                size: 52
                kind: IconKind.Check
                tileColor: Theme.okSoft
                iconColor: Theme.success
            }
            Text {
                objectName: "thanksTitle"
                width: parent.width
                text: "Thank you!"
                textFormat: Text.PlainText
                color: Theme.ink
                font.pixelSize: 20
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            SettingsHint {
                objectName: "thanksSentence"
                width: parent.width
                text: "Your " + section.settings.rating + "-star review landed in my inbox. It "
                      + "genuinely shapes what gets built next."
            }
            PushButton {
                objectName: "leaveAnother"
                fill: Theme.accentSoft
                ink: Theme.accentInk
                text: "Leave another"
                onActivated: ProfileMoreActions.closeReview()
            }
        }
    }
}
