import QtQuick
import QuillMark

// A sheet's title (up to two lines, then cut with an ellipsis) with its round Close button
// (tooltip "Close") at the top right. The title can hold the keyboard: it is no Tab stop and
// draws no ring, so a sheet that opens onto it arms nothing.
Item {
    id: header

    required property string title
    // Read with the title: the sentence under it that says what the sheet asks.
    property string description
    // False where the sheet's title is read where another text draws it.
    property bool titleRead: true
    readonly property Item titleItem: titleText

    signal closeActivated()

    implicitHeight: Math.max(40, titleText.height)
    implicitWidth: titleText.implicitWidth + 52
    Accessible.ignored: true

    Text {
        id: titleText
        objectName: "sheetTitle"
        width: header.width - 52
        height: Math.min(implicitHeight, 68)
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        maximumLineCount: 2
        verticalAlignment: Text.AlignVCenter
        color: Theme.ink
        font.pixelSize: Theme.typeTitleLarge
        font.weight: 700
        font.letterSpacing: -0.5
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.description: header.description
        Accessible.ignored: !header.titleRead
    }
    IconButton {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.top: parent.top
        icon: IconKind.Close
        ink: Theme.muted
        fill: hovered ? Theme.track : "transparent"
        tip: "Close"
        onActivated: header.closeActivated()
    }
}
