import QtQuick
import QuillMark

// The heading of a Today section: a large title, a muted one-line note filling the rest of the
// line right-aligned, and an optional accent text button at the right end.
Item {
    id: header
    objectName: "sectionHeader"

    property string title
    property string subtitle
    property string actionText

    signal actionClicked()

    readonly property bool hasAction: actionText !== ""

    // Every section gives its heading at least the 44 px of a touch target, so that the line
    // keeps one height whether or not it carries a button.
    implicitHeight: Math.max(44, titleText.implicitHeight, note.implicitHeight,
                             hasAction ? action.implicitHeight : 0)
    implicitWidth: 8 + titleText.implicitWidth + 12 + note.implicitWidth
                   + (hasAction ? 12 + action.implicitWidth : 0)

    Text {
        id: titleText
        x: 4
        height: header.height
        verticalAlignment: Text.AlignVCenter
        text: header.title
        textFormat: Text.PlainText
        color: Theme.ink
        font.pixelSize: 24
        font.weight: 700
        font.letterSpacing: -0.48
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: note
        x: titleText.x + titleText.width + 12
        width: Math.max(0, (header.hasAction ? action.x - 12 : header.width - 4) - x)
        height: header.height
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: header.subtitle
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeBody
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: text === ""
    }
    TodaySectionHeaderButton {
        id: action
        objectName: "sectionAction"
        visible: header.hasAction
        // A header without an action has no button, for a screen reader either.
        Accessible.ignored: !header.hasAction
        x: header.width - 4 - width
        height: header.height
        text: header.actionText
        onActivated: header.actionClicked()
    }
}
