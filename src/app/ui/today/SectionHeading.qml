import QtQuick
import QuillMark

// The title and optional second line over a Today card; at least 44 px tall.
Column {
    id: heading

    property string title
    property string subtitle

    spacing: 2
    topPadding: Math.max(0, (44 - titleText.implicitHeight
                             - (subtitleText.visible ? subtitleText.implicitHeight + spacing : 0)) / 2)
    bottomPadding: topPadding

    Text {
        id: titleText
        width: heading.width
        text: heading.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.ink
        font.pixelSize: 24
        font.weight: 700
        font.letterSpacing: -0.48
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: text.length === 0
    }
    Text {
        id: subtitleText
        width: heading.width
        visible: heading.subtitle.length > 0
        text: heading.subtitle
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.muted
        font.pixelSize: 15
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
