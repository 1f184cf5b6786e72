import QtQuick
import QuillMark

// The row of the sign-in pill, at the left edge; busy while a returned sign-in is redeemed.
Item {
    id: row

    property string label
    property bool busy: false

    signal clicked()

    implicitHeight: Theme.controlHeight

    AccentButton {
        objectName: "signInButton"
        label: row.label
        enabled: !row.busy
        onClicked: row.clicked()
    }
}
