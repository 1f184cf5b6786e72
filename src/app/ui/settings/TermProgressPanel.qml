pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// How far the term has got, on the profile card: the term's name and where the student stands,
// over a bar whose fill grows into place once `revealed`, or a "Set dates" pill while the term
// has no usable dates.
Item {
    id: panel

    property string labelText
    property string valueText
    property real progress: 0
    property bool hasProgress: false
    property bool revealed: false

    signal setDates()

    readonly property real contentHeight: textRow.height + 10 + (hasProgress ? 8 : 36)

    implicitHeight: contentHeight

    Item {
        id: textRow
        y: (panel.height - panel.contentHeight) / 2
        width: panel.width
        height: Math.max(label.implicitHeight, value.implicitHeight)

        Text {
            id: label
            width: Math.max(0, textRow.width - (value.text !== "" ? value.implicitWidth + 12 : 0))
            text: panel.labelText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.white
            font.pointSize: Theme.points(15)
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: value
            x: textRow.width - implicitWidth
            text: panel.valueText
            textFormat: Text.PlainText
            color: Theme.white
            font.pointSize: Theme.points(15)
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: text === ""
        }
    }
    Repeater {
        objectName: "termProgressBar"
        model: panel.hasProgress ? 1 : 0
        delegate: Rectangle {
            y: textRow.y + textRow.height + 10
            width: panel.width
            height: 8
            radius: 4
            color: Theme.white30
            Accessible.ignored: true

            Rectangle {
                objectName: "termProgressFill"
                height: 8
                radius: 4
                color: Theme.white
                width: panel.revealed ? panel.width * Math.max(0, Math.min(1, panel.progress)) : 0
                Accessible.ignored: true
                Behavior on width {
                    NumberAnimation {
                        duration: Theme.reduceMotion ? 0 : 600
                        easing.type: Easing.Bezier
                        easing.bezierCurve: [0.22, 1, 0.36, 1, 1, 1]
                    }
                }
            }
        }
    }
    Repeater {
        objectName: "setDatesButton"
        model: panel.hasProgress ? 0 : 1
        delegate: Pressable {
            y: textRow.y + textRow.height + 10
            width: datesLabel.implicitWidth + 40
            height: Theme.chipHeight
            radius: Theme.radiusChip
            bodyColor: Theme.white
            hoverTint: true
            tintColor: Theme.brandDarkest
            // On the profile card's brand gradient.
            ringColor: Theme.white
            ringGapColor: Theme.charcoal
            Accessible.name: "Set dates"
            onActivated: panel.setDates()

            Text {
                id: datesLabel
                anchors.centerIn: parent
                text: "Set dates"
                textFormat: Text.PlainText
                color: Theme.brandDarkest
                font.pointSize: Theme.points(13.5)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
