pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The Tasks page: the planner's tasks in groups, with the tab and the filters the program keeps
// as the device's view choices.
Item {
    id: page

    readonly property taskList list: MainWindow.taskList

    Text {
        textFormat: Text.PlainText
        id: heading
        x: 40
        y: 44
        text: "Tasks"
        color: Theme.ink
        font.pixelSize: 30
        font.weight: 600
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        anchors.left: heading.right
        anchors.leftMargin: 14
        anchors.baseline: heading.baseline
        text: page.list.countText
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: 15
    }

    Flickable {
        id: scroller
        x: 40
        y: heading.y + heading.height + 20
        width: page.width - 80
        height: page.height - y - 24
        contentHeight: content.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: scroller.width
            spacing: 18

            Row {
                spacing: 24

                TaskListToggle {
                    heading: "Show"
                    keys: ["open", "done", "all"]
                    labels: ["Open", "Done", "All"]
                    selected: page.list.tab
                    onChosen: (key) => MainWindow.taskListShow(key)
                }
                TaskListToggle {
                    heading: "Group by"
                    keys: ["date", "class"]
                    labels: ["Due date", "Class"]
                    selected: page.list.byClass ? "class" : "date"
                    onChosen: (key) => MainWindow.taskListChoice("group", key)
                }
                TaskListToggle {
                    heading: "Archived classes"
                    keys: ["shown", "hidden"]
                    labels: ["Shown", "Hidden"]
                    selected: page.list.includeArchived ? "shown" : "hidden"
                    onChosen: (key) => {
                        if ((key === "shown") !== page.list.includeArchived)
                            MainWindow.taskListChoice("archived", "")
                    }
                }
            }
            TaskListChoice {
                width: content.width
                heading: "Type"
                choices: page.list.kindChoices
                selected: page.list.kind
                onChosen: (key) => MainWindow.taskListChoice("kind", key)
            }
            TaskListChoice {
                width: content.width
                heading: "Class"
                choices: page.list.subjectChoices
                selected: page.list.subject
                onChosen: (key) => MainWindow.taskListChoice("subject", key)
            }

            Text {
                visible: groups.count === 0
                text: page.list.emptyText
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: 16
                topPadding: 24
            }
            Repeater {
                id: groups
                model: page.list.groups

                delegate: TaskGroup {
                    width: content.width
                    onComplete: (id) => MainWindow.completeTaskSoon(id)
                    onReopen: (id) => MainWindow.toggleTaskDone(id)
                    onOpen: (id) => MainWindow.editTask(id)
                }
            }
        }
    }
}
