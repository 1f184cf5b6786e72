import QtQuick
import QuillMark

// One meeting of the shown day: times, colour bar, badge, name and place, where it stands and a
// chevron. Its top part toggles the details underneath.
Item {
    id: row

    required property int index
    required property string key
    required property string classId
    required property string name
    required property string initials
    required property int colour
    required property string stateWord
    required property string timeRange
    required property string startShort
    required property string startTime
    required property string endTime
    required property string room
    required property string detail
    required property string days
    required property string teacher
    required property string classNotes
    property bool expanded: false

    signal toggle()
    signal openNotebook(string classId)
    signal editClass(string classId)

    readonly property real topHeight: Math.max(36, times.implicitHeight, names.implicitHeight,
                                               status.implicitHeight) + 32

    implicitHeight: topHeight + (details.active ? details.implicitHeight : 0)

    DropShadow {
        target: frame
        offsetY: 12
        blur: 32
        radius: 22
        color: Theme.hairline
    }
    Rectangle {
        id: frame
        width: row.width
        height: row.height
        radius: 22
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
        clip: true
        Accessible.ignored: true

        PressButton {
            id: top
            objectName: "classRowHeader"
            width: row.width
            height: row.topHeight
            outlineRadius: 22
            opacity: row.stateWord === "done" && !row.expanded ? 0.72 : 1
            bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.45)
                               : "transparent"
            Accessible.name: row.name + ", " + row.startShort + " to " + row.endTime + ", "
                             + row.stateWord
            expandable: true
            expanded: row.expanded
            onActivated: row.toggle()

            Column {
                id: times
                x: 22
                width: 66
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: 66
                    horizontalAlignment: Text.AlignRight
                    text: row.startShort
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font.pixelSize: 18
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    width: 66
                    horizontalAlignment: Text.AlignRight
                    text: row.endTime
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: Theme.typeCaption
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Rectangle {
                x: 22 + 66 + 18
                y: 16
                width: 3
                height: top.height - 32
                radius: 1.5
                color: Theme.classListColor(row.colour)
                Accessible.ignored: true
            }
            ClassBadge {
                x: 22 + 66 + 18 + 3 + 18
                y: Math.max(0, top.height - 32 - height) / 2 + 16
                colorIndex: row.colour
                text: row.initials
            }
            Column {
                id: names
                x: 22 + 66 + 18 + 3 + 18 + 64 + 18
                width: Math.max(0, status.x - 18 - x)
                spacing: 1
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    width: names.width
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.ink
                    font.pixelSize: 18
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    width: names.width
                    visible: row.detail.length > 0
                    text: row.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.muted
                    font.pixelSize: Theme.typeBody
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }
            }
            ClassStateMark {
                id: status
                x: chevron.x - 18 - width
                anchors.verticalCenter: parent.verticalCenter
                stateWord: row.stateWord
                startTime: row.startTime
            }
            Icon {
                id: chevron
                x: top.width - 20 - 15
                anchors.verticalCenter: parent.verticalCenter
                kind: IconKind.ChevronDown
                size: 15
                color: Theme.muted
                rotation: row.expanded ? 180 : 0
                Behavior on rotation {
                    NumberAnimation {
                        duration: Theme.reduceMotion ? 0 : 220
                        easing.type: Easing.Bezier
                        easing.bezierCurve: Theme.easeOutCurve
                    }
                }
            }
        }
        Loader {
            id: details
            y: row.topHeight
            width: row.width
            active: row.expanded
            sourceComponent: Component {
                ClassRowDetails {}
            }
            onLoaded: {
                const open = details.item as ClassRowDetails
                open.classId = Qt.binding(() => row.classId)
                open.name = Qt.binding(() => row.name)
                open.days = Qt.binding(() => row.days)
                open.timeRange = Qt.binding(() => row.timeRange)
                open.room = Qt.binding(() => row.room)
                open.teacher = Qt.binding(() => row.teacher)
                open.classNotes = Qt.binding(() => row.classNotes)
                open.openNotebook.connect(row.openNotebook)
                open.editClass.connect(row.editClass)
            }
        }
    }
}
