import QtQuick
import QtQuick.Layouts
import QuillMark

// A 1 px rule across whatever width it is given.
Rectangle {
    implicitHeight: 1
    height: 1
    Layout.fillWidth: true
    Layout.minimumHeight: 1
    Layout.maximumHeight: 1
    color: Theme.line
    Accessible.ignored: true
}
