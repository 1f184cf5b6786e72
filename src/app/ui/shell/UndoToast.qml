import QtQuick
import QuillMark

// The dark pill near the bottom of the window that offers to take the last change back. When
// the change failed the text is the failure sentence and there is nothing to undo, so only the
// dismiss button shows. A text too long for maximumWidth is cut short, never the buttons.
Item {
    id: toast

    required property string text
    required property bool offersUndo
    // Which offer this is: a new one in the same words is told as the first was.
    property int offer: 0
    property bool entered: false
    property real maximumWidth: Infinity

    signal undoActivated()
    signal dismissActivated()

    // The student is on the toast: one of its buttons has the keyboard or the pointer is over it.
    readonly property bool held: undoButton.activeFocus || dismissButton.activeFocus || pointer.hovered
    signal holding(bool held)
    onHeldChanged: toast.holding(toast.held)

    // Row: 24 padding, message, 8, Undo (label + 32), 8, dismiss 44, 8 padding; 16 more for the
    // message.
    readonly property real buttonsWidth: (offersUndo ? undoButton.width + 8 : 0) + 8 + 44 + 8
    implicitWidth: Math.min(24 + message.implicitWidth + buttonsWidth + 16, maximumWidth)
    implicitHeight: 60
    width: implicitWidth
    height: implicitHeight

    opacity: entered ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: Theme.easeOutCurve }
    }
    scale: entered || Theme.reduceMotion ? 1.0 : 0.92
    Behavior on scale {
        NumberAnimation { duration: 320; easing.type: Easing.Bezier; easing.bezierCurve: Theme.popCurve }
    }

    // Spoken as the toast appears, wherever the keyboard is, with what it offers, and again for a
    // new offer in the same words: the toast's own child, so that it comes and goes with the
    // toast.
    Announcement {
        message: toast.offersUndo ? toast.text + ", Undo" : toast.text
        occasion: toast.offer
    }

    DropShadow {
        target: card
        offsetY: 8
        blur: 24
        radius: 30
        color: Theme.toastShadow
    }

    Rectangle {
        id: card
        objectName: "toastCard"
        width: toast.width
        height: 60
        radius: 30
        color: Theme.toast
        Accessible.role: Accessible.StaticText
        Accessible.name: toast.text

        HoverHandler { id: pointer }

        Text {
            id: message
            objectName: "toastMessage"
            x: 24
            width: card.width - x - toast.buttonsWidth
            height: 60
            verticalAlignment: Text.AlignVCenter
            text: toast.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.toastInk
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.ignored: true
        }

        ToastButton {
            id: undoButton
            objectName: "undoButton"
            visible: toast.offersUndo
            x: message.x + message.width + 8
            y: 8
            width: undoLabel.implicitWidth + 32
            Accessible.name: "Undo"
            // A failed change has nothing to undo: the hidden button is not announced either.
            Accessible.ignored: !visible
            onActivated: toast.undoActivated()

            Text {
                id: undoLabel
                anchors.centerIn: parent
                text: "Undo"
                color: Theme.brandLight
                font.pixelSize: Theme.typeLabel
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }

        ToastButton {
            id: dismissButton
            objectName: "dismissButton"
            x: card.width - 8 - width
            y: 8
            width: 44
            Accessible.name: "Dismiss"
            onActivated: toast.dismissActivated()

            Icon {
                kind: 33
                size: 16
                x: 14
                y: 14
                color: Theme.toastInkMuted
            }
        }
    }
}
