import QtQuick
import QuillMark

// The line above the task list while any filter is on: how many tasks the filters let through,
// and "Clear", which turns every filter off at once.
Item {
    id: bar

    required property string filterSummary
    required property string tab
    // Whether the count is spoken as it changes: once the student has changed it.
    property bool told: false

    signal clear()

    implicitHeight: 32

    Row {
        x: 4
        height: 32
        spacing: 10

        Text {
            id: summary
            height: 32
            verticalAlignment: Text.AlignVCenter
            text: (bar.tab === "done" ? "Completed · " : "") + bar.filterSummary
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: 14
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text

            Announcement {
                message: bar.told ? summary.text : ""
            }
        }
        Pressable {
            id: clearButton
            objectName: "clearFiltersButton"
            width: clearLabel.implicitWidth + 20
            height: 32
            radius: 16
            bodyColor: clearButton.hovered ? Theme.accentSoft : "transparent"
            Accessible.name: "Clear task filters"
            onActivated: bar.clear()

            Text {
                id: clearLabel
                anchors.centerIn: parent
                text: "Clear"
                textFormat: Text.PlainText
                color: Theme.accentInk
                font.pixelSize: Theme.typeSmallLabel
                font.weight: 650
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
