pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The review form: the stars with the chosen rating's word, the comment box (starting from the
// comment kept so far), the last send's problem and the send button.
Column {
    id: form

    required property int rating
    required property string ratingLabel
    required property string comment
    required property bool sending
    required property string error
    // Which refusal it is (ErrorNotice.occasion).
    property int errorCount: 0

    signal pick(int stars)
    signal commentEdited(string text)
    signal send()

    readonly property bool canSend: rating > 0 && !sending

    spacing: 12

    Row {
        height: Theme.controlHeight
        spacing: 2

        Repeater {
            model: 5
            delegate: Pressable {
                id: star
                required property int index
                readonly property bool filled: index < form.rating
                objectName: "ratingStar"
                width: Theme.controlHeight
                height: Theme.controlHeight
                radius: 22
                bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6)
                                   : "transparent"
                Accessible.name: (index + 1) + (index === 0 ? " star" : " stars")
                Accessible.checkable: true
                Accessible.checked: filled
                onActivated: form.pick(index + 1)

                Icon {
                    objectName: "ratingStarIcon"
                    x: 8
                    y: 8
                    kind: IconKind.Star
                    size: 28
                    filled: star.filled
                    color: star.filled ? Theme.star : Theme.classNeutral
                }
            }
        }
        Text {
            objectName: "ratingWord"
            // The rest of the row after the five stars and their gaps.
            width: Math.max(0, form.width - 5 * (Theme.controlHeight + 2))
            height: Theme.controlHeight
            verticalAlignment: Text.AlignVCenter
            text: form.ratingLabel
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeSmallLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: text === ""
        }
    }
    Text {
        text: "Comment (optional)"
        textFormat: Text.PlainText
        color: Theme.muted
        font.pointSize: Theme.points(13.5)
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    TextArea {
        objectName: "reviewComment"
        width: form.width
        // The form is laid out at its own height, so the box keeps its least height.
        height: 96
        label: "Comment"
        placeholderText: "What's working for you, or not?"
        fontSize: 14
        // As many characters as a review carries.
        maximumLength: 4000
        text: form.comment
        onEdited: (text) => form.commentEdited(text)
    }
    Repeater {
        model: form.error !== "" ? 1 : 0
        delegate: ErrorNotice {
            width: form.width
            message: form.error
            occasion: form.errorCount
        }
    }
    PushButton {
        objectName: "sendReview"
        enabled: form.canSend
        primary: true
        text: form.sending ? "Sending…" : form.rating === 0 ? "Pick a rating" : "Send review"
        onActivated: form.send()
    }
    SettingsHint {
        objectName: "reviewNote"
        width: form.width
        text: "Goes straight to the student who builds QuillMark."
    }
}
