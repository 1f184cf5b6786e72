pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// One pasted meeting in the review: a card with the round include check, the seven cells on two
// lines (Room lines up under Course) and the row's notices. A left-out row is drawn at 65 %.
Item {
    id: row

    required property int index
    required property timetableRowEntry record

    signal rowToggled(int index)
    signal cellEdited(int rowIndex, int column, string text)

    // The row's first control, where the keyboard enters the review.
    readonly property Item startControl: check
    // The row's problem as it was at the last edit of one of its cells: a problem an edit brings
    // or changes is spoken once; those of the paste as it is first reviewed are not (the sheet's
    // notice says so once).
    property string problemAtEdit
    property bool edited: false
    readonly property string newProblem: row.edited && row.record.problem !== row.problemAtEdit
                                         ? row.record.problem : ""

    onCellEdited: {
        row.problemAtEdit = row.record.problem
        row.edited = true
    }
    // A row made again for another entry starts afresh.
    onIndexChanged: row.edited = false

    function problemOf(column: int): string {
        const columns = row.record.problemColumns
        for (let i = 0; i < columns.length; ++i) {
            if (columns[i] === column)
                return row.record.problem
        }
        return ""
    }

    // Spreads the width a line has beyond its cells' minimums by their stretch factors.
    function shares(available, minimums, stretches) {
        let extra = available
        let total = 0
        for (let i = 0; i < minimums.length; ++i) {
            extra -= minimums[i]
            total += stretches[i]
        }
        const result = []
        for (let i = 0; i < minimums.length; ++i)
            result.push(minimums[i] + Math.max(0, extra) * stretches[i] / total)
        return result
    }

    readonly property real innerWidth: width - 28
    readonly property var lineOne: shares(innerWidth - 68,
                                          [course.minimumWidth, days.minimumWidth, start.minimumWidth, end.minimumWidth],
                                          [3, 2, 1, 1])
    readonly property var lineTwo: shares(innerWidth - 62,
                                          [room.minimumWidth, teacher.minimumWidth, credits.minimumWidth],
                                          [2, 2, 1])
    readonly property real lineOneHeight: Math.max(44, course.implicitHeight)
    readonly property real lineTwoHeight: room.implicitHeight
    // Narrower than this, the list scrolls sideways.
    readonly property real minimumWidth: 28 + Math.max(
        68 + course.minimumWidth + days.minimumWidth + start.minimumWidth + end.minimumWidth,
        62 + room.minimumWidth + teacher.minimumWidth + credits.minimumWidth)

    implicitHeight: content.height + 28
    opacity: record.included ? 1 : Theme.opacityExcluded
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
        Accessible.ignored: true
    }

    Column {
        id: content
        x: 14
        y: 14
        width: row.innerWidth
        spacing: 10

        Item {
            objectName: "lineOne"
            width: content.width
            height: row.lineOneHeight

            Pressable {
                id: check
                objectName: "includeCheck"
                y: Math.max(0, parent.height - 44)
                width: Theme.controlHeight
                height: Theme.controlHeight
                radius: Theme.radiusPill
                Accessible.name: (row.record.included ? "Leave out row " : "Include row ") + (row.index + 1)
                onActivated: row.rowToggled(row.index)

                Rectangle {
                    objectName: "includeCircle"
                    x: 10
                    y: 10
                    width: 24
                    height: 24
                    radius: 12
                    color: row.record.included ? Theme.brand : "transparent"
                    border.width: row.record.included ? 0 : 2
                    border.color: Theme.classNeutral
                    Accessible.ignored: true
                    Behavior on color { ColorAnimation { duration: Theme.reduceMotion ? 0 : 200 } }

                    CheckMark {
                        objectName: "includeTick"
                        x: 5
                        y: 5
                        insideStroke: true
                        visible: row.record.included
                    }
                }
            }
            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: course
                x: 50
                width: row.lineOne[0]
                height: parent.height
                label: "Course"
                column: 0
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.course
            }
            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: days
                x: course.x + course.width + 6
                width: row.lineOne[1]
                height: parent.height
                label: "Days"
                column: 1
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.days
            }
            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: start
                x: days.x + days.width + 6
                width: row.lineOne[2]
                height: parent.height
                label: "Start"
                column: 2
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.start
            }
            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: end
                x: start.x + start.width + 6
                width: row.lineOne[3]
                height: parent.height
                label: "End"
                column: 3
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.end
            }
        }
        Item {
            objectName: "lineTwo"
            width: content.width
            height: row.lineTwoHeight

            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: room
                x: 50
                width: row.lineTwo[0]
                height: parent.height
                label: "Room"
                column: 4
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.room
            }
            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: teacher
                x: room.x + room.width + 6
                width: row.lineTwo[1]
                height: parent.height
                label: "Teacher"
                column: 5
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.teacher
            }
            TimetableCellField {
                onCellEdited: (rowIndex, column, text) => row.cellEdited(rowIndex, column, text)
                id: credits
                x: teacher.x + teacher.width + 6
                width: row.lineTwo[2]
                height: parent.height
                label: "Credits"
                column: 6
                problem: row.problemOf(column)
                rowIndex: row.index
                value: row.record.credits
            }
        }
        TimetableRowProblemNotice {
            objectName: "problemNotice"
            width: content.width
            visible: row.record.problem.length > 0
            text: row.record.problem
            spokenText: row.newProblem
        }
        TimetableRowExistsNotice {
            objectName: "existsNotice"
            width: content.width
            visible: row.record.alreadyExists
        }
    }
}
