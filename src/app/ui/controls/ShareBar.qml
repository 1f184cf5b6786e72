import QtQuick

// A bar filled to a share (0 to 1) of its width, read by a screen reader as a progress indicator
// of that share in percent (window/accessibility/progress_accessible).
Rectangle {
    id: bar

    property real share: 0
    // The least share drawn, so that a bar just begun still shows something.
    property real leastDrawn: 0
    property alias fillColor: fill.color

    readonly property real shown: Math.min(Math.max(share, 0), 1)
    readonly property int value: Math.round(shown * 100)
    readonly property int from: 0
    readonly property int to: 100

    radius: height / 2
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        id: fill
        width: bar.width * Math.max(bar.shown, bar.leastDrawn)
        height: bar.height
        radius: bar.radius
        Accessible.ignored: true
    }
}
