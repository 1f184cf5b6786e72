import QtQuick
import QtTest

// A test case that waits for the window's next frame after asking for one: where a step changed
// nothing the window draws no frame, and waitForRendering would wait out its whole timeout.
TestCase {
    function waitForFrame(item) {
        item.Window.window.update()
        return waitForRendering(item)
    }
}
