pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// Every line of the note against the tidied text, in order: removed lines marked "−" on a red
// tint, added lines "+" on a green tint, the others plain. It scrolls in the height it is given;
// its rows are made only as they scroll into view.
Rectangle {
    id: list

    required property RowModel lines

    radius: 16
    color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
    clip: true

    ListView {
        id: view
        anchors.fill: parent
        topMargin: 12
        bottomMargin: 12
        model: list.lines
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: false
        QQC.ScrollBar.vertical: QQC.ScrollBar {}

        delegate: Rectangle {
            id: line
            objectName: "tidyChangedLine"

            required property string kind
            required property string text

            readonly property bool removed: kind === "del"
            readonly property bool added: kind === "add"
            readonly property color ink: removed ? Theme.dangerInk : added ? Theme.success : Theme.muted

            // The bar passes over the rows' 12 px inset, so a row keeps its width as the lines
            // grow past the box.
            x: 12
            width: view.width - 24
            height: Math.max(markText.implicitHeight, lineText.implicitHeight) + 6
            radius: 6
            color: removed ? Theme.dangerSoft : added ? Theme.okSoft : "transparent"
            Accessible.role: Accessible.StaticText
            Accessible.name: (removed ? "Removed: " : added ? "Added: " : "") + text

            // The mark and the line fill the row less its 3 px above and below, the mark beside
            // a wrapped line as tall as the line.
            Text {
                id: markText
                objectName: "tidyLineMark"
                x: 8
                y: 3
                width: 12
                height: line.height - 6
                text: line.removed ? "−" : line.added ? "+" : " "
                textFormat: Text.PlainText
                color: line.removed ? Theme.dangerInk : Theme.success
                font.pointSize: Theme.points(13.5)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: lineText
                x: 28
                y: 3
                width: line.width - 36
                height: line.height - 6
                text: line.text.length > 0 ? line.text : " "
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: line.ink
                font.pointSize: Theme.points(13.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
