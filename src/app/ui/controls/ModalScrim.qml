import QtQuick
import QuillMark

// The dimming layer behind a sheet: catches every click over the window and reports it.
Rectangle {
    id: scrim

    // The user clicked outside the sheet.
    signal clicked()

    color: Theme.backdrop
    Accessible.ignored: true

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton)
                scrim.clicked()
        }
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
