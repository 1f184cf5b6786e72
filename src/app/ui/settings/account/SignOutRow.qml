import QtQuick
import QuillMark

// The "Sign out" row of a signed-in account; it signs out at once, without asking.
Item {
    id: row

    signal clicked()

    implicitHeight: 36

    QuietButton {
        objectName: "signOutButton"
        label: "Sign out"
        onClicked: row.clicked()
    }
}
