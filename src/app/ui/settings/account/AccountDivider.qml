import QtQuick
import QuillMark

// The hairline above "Sign out".
Rectangle {
    implicitHeight: 1
    height: 1
    color: Theme.line
    Accessible.ignored: true
}
