pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The Grades page: the GPA, one row per class, and the chosen class in detail with its goal,
// its grades and the report export.
Item {
    id: page

    readonly property gradesView view: MainWindow.gradesView

    RevealFocus { flickable: scroller }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: pageColumn.implicitHeight + 88
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: pageColumn
            x: 40
            y: 44
            width: page.width - 80
            spacing: 18

            Item {
                width: parent.width
                height: 40
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Grades"
                    color: Theme.ink
                    font.pixelSize: 30
                    font.weight: 600
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    PushButton {
                        height: 40
                        fill: Theme.accentFaint
                        ink: Theme.accentInk
                        text: "Export report"
                        onActivated: MainWindow.exportGradeReport()
                    }
                    PushButton {
                        height: 40
                        fill: Theme.accent
                        ink: Theme.onAccent
                        text: "Log a grade"
                        onActivated: MainWindow.openAddGrade()
                    }
                }
            }
            Text {
                visible: text.length > 0
                text: MainWindow.gradeReportStatus
                color: Theme.muted
                font.pixelSize: 13
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: text.length === 0
            }
            // The hero: the GPA with its line and term.
            Row {
                spacing: 18
                Text {
                    text: page.view.gpaText
                    color: Theme.ink
                    font.pixelSize: 44
                    font.weight: 700
                    textFormat: Text.PlainText
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: page.view.termText
                        color: Theme.muted
                        font.pixelSize: 12
                        font.weight: 700
                        textFormat: Text.PlainText
                    }
                    Text {
                        text: page.view.heroLine
                        color: Theme.ink
                        font.pixelSize: 15
                        textFormat: Text.PlainText
                    }
                    Text {
                        visible: text.length > 0
                        text: page.view.projectedText
                        color: Theme.muted
                        font.pixelSize: 13
                        textFormat: Text.PlainText
                    }
                }
            }
            Row {
                spacing: 24
                Column {
                    width: (pageColumn.width - 24) * 0.45
                    spacing: 8
                    Repeater {
                        model: page.view.classRows
                        GradeClassRowItem {
                            id: classRowItem
                            width: (pageColumn.width - 24) * 0.45
                            onActivated: MainWindow.selectGradesClass(classRowItem.key)
                        }
                    }
                }
                Column {
                    width: (pageColumn.width - 24) * 0.55
                    spacing: 10
                    visible: page.view.hasSelection
                    Text {
                        text: page.view.panelName
                        color: Theme.ink
                        font.pixelSize: 22
                        font.weight: 600
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        text: page.view.panelPercent + "  " + page.view.panelLetter + "  " + page.view.panelPoints
                        color: Theme.ink
                        font.pixelSize: 16
                        textFormat: Text.PlainText
                    }
                    Text {
                        text: page.view.panelCount
                        color: Theme.muted
                        font.pixelSize: 13
                        textFormat: Text.PlainText
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: page.view.goalChips
                            ChoiceChip {
                                required property string letter
                                required property real minimum
                                required selected
                                text: letter
                                Accessible.name: "Goal " + letter
                                onActivated: MainWindow.setGradeGoal(minimum)
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        // Styled text made by the program from the advice, every other mark escaped.
                        text: page.view.advice
                        textFormat: Text.StyledText
                        color: Theme.ink
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                    Repeater {
                        model: page.view.gradeLines
                        GradeLineItem {
                            id: gradeLineItem
                            width: (pageColumn.width - 24) * 0.55
                            onActivated: MainWindow.editGrade(gradeLineItem.key)
                            onDeleteGrade: (key) => MainWindow.deleteGradeById(key)
                        }
                    }
                }
            }
        }
    }
}
