import QtQuick
import QuillMark

// The quick-add line: it takes the keyboard as soon as the sheet opens and hands every change
// to the capture engine.
PlaceholderSheet {
    id: sheet

    title: "Quick add"

    function focusInput() {
        input.forceActiveFocus()
    }

    Rectangle {
        width: parent.width
        height: 44
        radius: 12
        color: Theme.accentFaint
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Theme.accentInk : Theme.accentShade

        TextInput {
            id: input
            objectName: "quickAddInput"
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.ink
            selectionColor: Theme.accentTint
            selectedTextColor: Theme.ink
            font.pixelSize: 16
            clip: true
            onTextEdited: CaptureActions.captureTextEdited(text)
            Keys.onReturnPressed: CaptureActions.captureReturnPressed()
            Keys.onEnterPressed: CaptureActions.captureReturnPressed()
        }
    }
}
