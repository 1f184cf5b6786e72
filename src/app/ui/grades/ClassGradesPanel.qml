pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The chosen class in detail: its overall grade with letter and points, the bar, what the
// average is made of, the goal it aims for with the advice, its grades (each opens the grade
// form, or is deleted) and "Add grade" for it.
GradesGlassCard {
    id: panel

    required property gradesView view

    signal editGrade(string id)
    signal deleteGrade(string id)
    signal setGoal(real percentage)
    signal addGrade()

    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        x: 20
        y: 20
        width: panel.width - 40

        // The header block in the class's tint.
        Rectangle {
            width: column.width
            height: header.implicitHeight + 44
            radius: 18
            color: Theme.classTint(panel.view.panelColor, Theme.dark)
            border.width: Theme.dark ? 1 : 0
            border.color: Theme.highlight
            Accessible.ignored: true

            Column {
                id: header
                x: 22
                y: 22
                width: parent.width - 44
                spacing: 12

                Item {
                    width: header.width
                    height: Math.max(38.25, titles.implicitHeight)
                    ClassBadge {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 68
                        colorIndex: panel.view.panelColor
                        text: panel.view.panelInitials
                    }
                    Column {
                        id: titles
                        x: 84
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 84
                        spacing: 2
                        Text {
                            text: "OVERALL GRADE"
                            textFormat: Text.PlainText
                            color: Theme.classInk(panel.view.panelColor, Theme.dark)
                            font.pointSize: Theme.points(12.5)
                            font.weight: 700
                            font.letterSpacing: 1.2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Text {
                            width: titles.width
                            text: panel.view.panelName
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            color: Theme.ink
                            font.pixelSize: Theme.typeCardTitle
                            font.weight: 700
                            font.letterSpacing: -0.3
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
                // The average, its letter in a pill, and the letter's points.
                Row {
                    spacing: 14
                    Text {
                        id: average
                        text: panel.view.panelPercent
                        textFormat: Text.PlainText
                        color: panel.view.panelLetter.length > 0
                               ? Theme.classInk(panel.view.panelColor, Theme.dark) : Theme.muted
                        font.pixelSize: 50
                        font.weight: 700
                        font.letterSpacing: -1.6
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Rectangle {
                        anchors.verticalCenter: average.verticalCenter
                        visible: panel.view.panelLetter.length > 0
                        width: letterText.implicitWidth + 30
                        height: 38
                        radius: 19
                        color: Theme.card
                        Accessible.role: Accessible.StaticText
                        // With the letter's points: a letter alone does not say what it counts for.
                        Accessible.name: "Letter grade " + panel.view.panelLetter + ", " + panel.view.panelPoints
                        Accessible.ignored: !visible
                        Text {
                            id: letterText
                            anchors.centerIn: parent
                            text: panel.view.panelLetter
                            textFormat: Text.PlainText
                            color: Theme.classInk(panel.view.panelColor, Theme.dark)
                            font.pixelSize: 20
                            font.weight: 700
                            Accessible.ignored: true
                        }
                    }
                    Text {
                        anchors.verticalCenter: average.verticalCenter
                        visible: text.length > 0
                        text: panel.view.panelPoints
                        textFormat: Text.PlainText
                        color: Theme.muted
                        font.pixelSize: 15
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: !visible
                    }
                }
                Rectangle {
                    width: header.width
                    height: 6
                    radius: 3
                    color: Theme.card
                    Accessible.ignored: true
                    Rectangle {
                        width: parent.width * Math.max(0, Math.min(panel.view.panelBar, 100)) / 100
                        height: 6
                        radius: 3
                        color: Theme.dark, Theme.classListColor(panel.view.panelColor)
                    }
                }
                Text {
                    width: header.width
                    text: panel.view.panelCount
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: Theme.typeDetail
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Item { width: 1; height: 16 }
        // The goal box: the letters to aim for and the advice that goes with the chosen one.
        Rectangle {
            width: column.width
            height: goalColumn.implicitHeight + 32
            radius: 20
            color: Theme.track
            Accessible.ignored: true

            Column {
                id: goalColumn
                x: 20
                y: 16
                width: parent.width - 40
                spacing: 12

                // "Aiming for" on the left and the letters together at the right end; where the
                // row is too narrow for both, the letters go on a line of their own below.
                Item {
                    id: goalRow
                    objectName: "goalRow"
                    readonly property bool fits: aimingFor.implicitWidth + 8 + goalChips.rowWidth <= width
                    width: goalColumn.width
                    height: fits ? 36 : 36 + 8 + goalChips.height
                    Text {
                        id: aimingFor
                        width: goalRow.fits ? goalRow.width - goalChips.rowWidth - 8 : goalRow.width
                        height: 36
                        verticalAlignment: Text.AlignVCenter
                        text: "Aiming for"
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font.pixelSize: 16
                        font.weight: 600
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Flow {
                        id: goalChips
                        readonly property real rowWidth: {
                            let total = 0
                            for (let i = 0; i < goalRepeater.count; ++i) {
                                const chip = goalRepeater.itemAt(i)
                                if (chip !== null) total += chip.width + (i > 0 ? spacing : 0)
                            }
                            return total
                        }
                        x: goalRow.fits ? goalRow.width - rowWidth : 0
                        y: goalRow.fits ? 0 : 44
                        width: goalRow.fits ? rowWidth : goalRow.width
                        spacing: 8
                        Repeater {
                            id: goalRepeater
                            model: panel.view.goalChips
                            ChoiceChip {
                                id: goalChip
                                objectName: "goalChip"
                                required property string letter
                                required property real minimum
                                required selected
                                implicitWidth: Math.max(44, minimumWidth)
                                text: goalChip.letter
                                restColor: Theme.card
                                // Every chip sets or clears the goal: when the pressed one
                                // leaves, no key may set a goal the student did not choose.
                                changesRow: true
                                // An option of the "Aiming for" choice, understood out of context.
                                Accessible.name: "Aiming for: " + goalChip.letter
                                onActivated: panel.setGoal(goalChip.minimum)
                            }
                        }
                    }
                }
                Text {
                    width: goalColumn.width
                    visible: text.length > 0
                    // Styled text from the program's escaping writer: bold runs only.
                    text: panel.view.advice
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: Theme.muted
                    linkColor: Theme.accentInk
                    font.pointSize: Theme.points(14.5)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text.replace(/<[^>]*>/g, "").replace(/&lt;/g, "<").replace(/&gt;/g, ">")
                                         .replace(/&quot;/g, "\"").replace(/&amp;/g, "&")
                    Accessible.ignored: !visible
                }
            }
        }
        Item { width: 1; height: 16 }
        Repeater {
            id: gradeRepeater
            model: panel.view.gradeLines
            GradeRow {
                id: gradeRow
                width: column.width
                height: implicitHeight
                onActivated: panel.editGrade(gradeRow.key)
                onDeleteGrade: (key) => panel.deleteGrade(key)
            }
        }
        Rectangle {
            objectName: "gradeListEnd"
            visible: gradeRepeater.count > 0
            width: column.width
            height: 1
            color: Theme.line
            Accessible.ignored: true
        }
        Item { width: 1; height: 20 }
        GradesPill {
            objectName: "panelAddGrade"
            height: 46
            text: "Add grade"
            icon: IconKind.Plus
            look: "tinted"
            onActivated: panel.addGrade()
        }
    }
}
