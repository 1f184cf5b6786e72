import QtQuick
import QuillMark

// Finishes a sign-in started in the browser when the link does not come back by itself: the
// pasted return link goes up on every edit, and "Finish sign-in" is pressable once the window
// holds some text and no link is being redeemed. Return in the field does nothing.
Column {
    id: panel

    property string returnUrl
    property bool busy: false

    signal returnUrlEdited(string text)
    signal finishClicked()

    // Spaces alone count as text: the window says what is wrong with them.
    readonly property bool finishEnabled: !busy && returnUrl !== ""

    spacing: 10

    Text {
        objectName: "signInExplanation"
        width: panel.width
        text: "Press Open QuillMark in your browser and you'll come straight back here. If nothing happens (a development build isn't registered for links), paste the quillmark-native:// link below."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.faint
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    LabeledField {
        objectName: "returnUrlField"
        width: panel.width
        label: "Return URL"
        placeholderText: "quillmark-native://auth?ticket=…&state=…"
        text: panel.returnUrl
        onEdited: (text) => panel.returnUrlEdited(text)
    }
    Item {
        width: panel.width
        height: Theme.controlHeight

        AccentButton {
            objectName: "finishSignInButton"
            label: panel.busy ? "Signing in…" : "Finish sign-in"
            enabled: panel.finishEnabled
            onClicked: panel.finishClicked()
        }
    }
}
