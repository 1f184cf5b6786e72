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
                width: Theme.controlHeight
                height: Theme.controlHeight
                radius: 12
                hoverTint: true
                Accessible.name: (index + 1) + (index === 0 ? " star" : " stars")
                Accessible.checkable: true
                Accessible.checked: index < form.rating
                onActivated: form.pick(index + 1)

                Icon {
                    anchors.centerIn: parent
                    kind: IconKind.Star
                    size: 26
                    color: star.index < form.rating ? Theme.star : Theme.faint
                }
            }
        }
        Text {
            height: Theme.controlHeight
            leftPadding: 8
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
        height: Math.max(96, implicitHeight)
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
        delegate: FormErrorNotice {
            width: form.width
            message: form.error
        }
    }
    PushButton {
        objectName: "sendReview"
        enabled: form.canSend
        primary: true
        text: form.sending ? "Sending…" : form.rating === 0 ? "Pick a rating" : "Send review"
        onActivated: form.send()
    }
    Text {
        width: form.width
        text: "Goes straight to the student who builds QuillMark."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.faint
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
