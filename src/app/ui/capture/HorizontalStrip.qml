import QtQuick

// A row of chips that scrolls sideways, without scroll bars, when it is wider than its place;
// no chip is narrowed, save one wider than the strip itself. The offset moves only with the
// user's scrolling.
Flickable {
    id: strip

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property real spacingWidth: 8
    readonly property int count: repeater.count

    implicitHeight: 40
    contentWidth: row.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Accessible.ignored: true

    RevealFocus { flickable: strip }

    Row {
        id: row
        spacing: strip.spacingWidth
        Repeater {
            id: repeater
        }
    }
}
