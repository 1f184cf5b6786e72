import QtQuick

// Raises `frameOut` after each frame the window shows while `watching`, once the events around
// that frame have been handled: what a page leaves for after its first frame waits for it, so
// that the frame is not held back by it.
Item {
    id: watch

    property bool watching: true

    signal frameOut()

    function tell() {
        if (watch.watching)
            watch.frameOut()
    }

    Connections {
        target: watch.watching ? watch.Window.window : null
        // Qt.callLater is a method, which the linter cannot tell.
        // qmllint disable type
        function onFrameSwapped() { Qt.callLater(watch.tell) }
        // qmllint enable type
    }
}
