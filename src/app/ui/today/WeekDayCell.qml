pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One day of the week strip: weekday, day of the month, a dot per class and a caption with a
// mark when work is due. The chosen day is filled with the accent gradient, today is in the
// accent ink.
Pressable {
    id: cell

    required property string weekday
    required property int day
    required property string caption
    required property var colours
    required property int offset
    required property bool hasWork
    required property bool isToday
    required property bool selected

    signal chosen(int offset)

    readonly property color textInk: selected ? Theme.white : isToday ? Theme.accentInk : Theme.muted
    readonly property color numberInk: selected ? Theme.white : isToday ? Theme.accentInk : Theme.ink

    implicitHeight: 98
    radius: 18
    bodyColor: !selected && hovered ? Theme.track : "transparent"
    Accessible.name: weekday + " " + day + ", " + caption + (hasWork ? ", work due" : "")
    toggle: true
    Accessible.selectable: true
    Accessible.selected: selected
    onActivated: chosen(offset)

    DropShadow {
        z: -2
        target: fill
        visible: cell.selected && !Theme.dark
        offsetY: 8
        blur: 18
        radius: 18
        color: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.3)
    }
    GradientBox {
        id: fill
        z: -1
        visible: cell.selected
        width: cell.width
        height: cell.height
        radius: 18
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
    }
    Column {
        y: (cell.height - implicitHeight) / 2
        width: cell.width
        spacing: 2

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: cell.weekday
            textFormat: Text.PlainText
            color: cell.textInk
            font.pixelSize: 13
            font.weight: 500
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: cell.day
            color: cell.numberInk
            font.pixelSize: 21
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            width: parent.width
            height: 8

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4

                Repeater {
                    model: cell.colours

                    Rectangle {
                        required property int modelData
                        width: 7
                        height: 7
                        radius: 3.5
                        color: Theme.classListColor(modelData)
                        border.width: cell.selected ? 1 : 0
                        border.color: Theme.white
                        Accessible.ignored: true
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: captionText.implicitHeight

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4

                // The row spans the cell: the caption is cut only where it and the marker
                // (4 px gap, 5 px dot) would not fit beside each other.
                Text {
                    id: captionText
                    objectName: "weekCaption"
                    width: Math.min(implicitWidth, cell.width - (cell.hasWork ? 9 : 0))
                    text: cell.caption
                    textFormat: Text.PlainText
                    color: cell.selected ? Theme.white : Theme.muted
                    font.pixelSize: Theme.typeFine
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Rectangle {
                    objectName: "workDot"
                    visible: cell.hasWork
                    anchors.verticalCenter: parent.verticalCenter
                    width: 5
                    height: 5
                    radius: 2.5
                    color: cell.selected ? Theme.white : Theme.info
                    Accessible.ignored: true
                }
            }
        }
    }
}
