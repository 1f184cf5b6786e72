pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The Grades page: the overall GPA of the term, one row per class with its average, the terms
// that are over, and the chosen class in detail, with the report export and "Add grade".
// Everything it shows comes from the window's grades record; every action goes to the window.
Item {
    id: page

    readonly property gradesView view: MainWindow.gradesView
    readonly property string exportStatus: MainWindow.gradeReportStatus
    readonly property int exportCount: MainWindow.gradeReportCount
    // The left column keeps at least 300 px and the panel's column 380 px; a narrower page
    // scrolls sideways rather than squeeze them.
    readonly property real innerWidth: Math.max(708, width - 96)
    readonly property real leftWidth: Math.max(300, Math.round((innerWidth - 28) * 0.46))
    readonly property real rightWidth: Math.max(380, innerWidth - 28 - leftWidth)

    RevealFocus { flickable: scroller }

    Flickable {
        id: scroller
        objectName: "gradesScroller"
        anchors.fill: parent
        contentWidth: page.innerWidth + 96
        contentHeight: pageColumn.implicitHeight + 96
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC.ScrollBar.vertical: QQC.ScrollBar {}
        QQC.ScrollBar.horizontal: QQC.ScrollBar {}

        Column {
            id: pageColumn
            x: 48
            y: 48
            width: page.innerWidth
            spacing: 28

            Item {
                width: pageColumn.width
                height: Theme.controlHeight
                Text {
                    width: parent.width - actions.width - 12
                    text: "Grades"
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: Theme.ink
                    font.pixelSize: Theme.typePageTitle
                    font.weight: 700
                    font.letterSpacing: -0.68
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Row {
                    id: actions
                    anchors.right: parent.right
                    spacing: 12
                    GradesPill {
                        objectName: "exportReport"
                        text: "Export report"
                        description: "Export this term's grades as a spreadsheet"
                        icon: IconKind.Download
                        look: "secondary"
                        onActivated: MainWindow.exportGradeReport()
                    }
                    GradesPill {
                        objectName: "addGrade"
                        text: "Add grade"
                        icon: IconKind.Plus
                        look: "primary"
                        onActivated: MainWindow.openAddGrade()
                    }
                }
            }
            Text {
                width: pageColumn.width
                visible: text.length > 0
                text: page.exportStatus
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: Theme.typeDetail
                // Read through its announcement, told as each export's outcome appears.
                Accessible.ignored: true

                Announcement {
                    message: page.exportStatus
                    occasion: page.exportCount
                }
            }
            Row {
                spacing: 28

                Column {
                    id: leftColumn
                    width: page.leftWidth
                    spacing: 20

                    GradesGpaCard {
                        width: leftColumn.width
                        height: implicitHeight
                        term: page.view.termText
                        gpa: page.view.gpaText
                        summary: page.view.heroLine
                        projected: page.view.projectedText
                    }
                    GradesByClassCard {
                        width: leftColumn.width
                        height: implicitHeight
                        rows: page.view.classRows
                        pageScroller: scroller
                        onSelectClass: (id) => MainWindow.selectGradesClass(id)
                        onAddClass: MainWindow.openNewEntry("class")
                    }
                    Repeater {
                        model: page.view.pastTerms
                        GradesPastTermSection {
                            width: leftColumn.width
                            height: implicitHeight
                            onSelectClass: (id) => MainWindow.selectGradesClass(id)
                        }
                    }
                }
                Column {
                    width: page.rightWidth
                    Repeater {
                        model: page.view.hasSelection ? 1 : 0
                        ClassGradesPanel {
                            width: page.rightWidth
                            height: implicitHeight
                            view: page.view
                            onEditGrade: (id) => MainWindow.editGrade(id)
                            onDeleteGrade: (id) => MainWindow.deleteGradeById(id)
                            onSetGoal: (percentage) => MainWindow.setGradeGoal(percentage)
                            onAddGrade: MainWindow.openAddGrade()
                        }
                    }
                }
            }
        }
    }
}
