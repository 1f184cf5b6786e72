import QtQuick
import QtQuick.Layouts
import QuillMark

// A caption (with an optional coloured dot) over a 40 px TextField; the owner keeps the text
// in its draft through `edited` and writes it back into `text`.
Item {
    id: labeled

    property string label
    property string placeholderText
    // The hint is an example value, told to a screen reader as one (TextField.hintIsExample).
    property bool hintIsExample: false
    property string text
    // The refusal that names this field: the input's description (TextField.message).
    property string message
    property bool showDot: false
    property color dotColor: "transparent"

    signal edited(string text)
    signal accepted(string text)

    readonly property real captionHeight: Math.max(caption.implicitHeight, showDot ? 9 : 0)
    readonly property alias field: input

    implicitWidth: Math.max(72, captionRow.implicitWidth)
    implicitHeight: captionHeight + 46
    Layout.minimumWidth: 72
    Layout.minimumHeight: implicitHeight
    Layout.maximumHeight: implicitHeight
    Accessible.ignored: true

    Row {
        id: captionRow
        width: labeled.width
        height: labeled.captionHeight
        spacing: 7

        Rectangle {
            objectName: "fieldDot"
            visible: labeled.showDot
            width: 9
            height: 9
            anchors.verticalCenter: parent.verticalCenter
            radius: 4.5
            color: labeled.dotColor
            Accessible.ignored: true
        }
        Text {
            id: caption
            objectName: "fieldCaption"
            width: captionRow.width - (labeled.showDot ? 16 : 0)
            text: labeled.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: text.length === 0
        }
    }

    TextField {
        id: input
        y: labeled.captionHeight + 6
        width: Math.max(72, labeled.width)
        height: 40
        fontSize: 15
        text: labeled.text
        placeholderText: labeled.placeholderText
        hintIsExample: labeled.hintIsExample
        label: labeled.label
        message: labeled.message
        onEdited: (text) => labeled.edited(text)
        onAccepted: (text) => labeled.accepted(text)
    }
}
