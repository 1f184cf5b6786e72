import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The Tasks page: the header, the Show and Task layout choices, the filter bar, the view options,
// the UP FIRST card, the empty state and the task list. The list is one list view over the
// flat list of headings and tasks, so only the lines on screen exist; everything above the list
// is its header and scrolls with it. The page mirrors the window's records and sends every
// action on to the window's callbacks.
// The header's loaders cannot make bound components in this Qt (the list view makes the header
// in a context of its own), so the components stay unbound and read the page by id.
// qmllint disable unqualified
Item {
    id: page

    readonly property taskList list: MainWindow.taskList
    readonly property todayView today: MainWindow.todayView
    readonly property string completingTaskId: MainWindow.completingTaskId
    // Shared with the window, so the panel is open again when the page comes back.
    property bool viewOptionsOpen: MainWindow.optionsOpen
    readonly property real contentWidth: Math.max(0, page.width - 96)
    // Until the student scrolls, the page stays at its top while its header parts appear.
    property bool scrolledByUser: false
    readonly property int columns: Math.max(2, Math.floor((page.width - 96 + 14) / 230))
    readonly property real cardWidth: (page.width - 96 - (page.columns - 1) * 14) / page.columns

    signal addTask()
    signal openTask(string id)
    signal choose(string key, string value)
    signal show(string tab)
    signal completeTask(string id)
    signal toggleDone(string id)
    signal deferItem(string id)
    signal openRecentlyDeleted()
    signal clearFilters()

    onViewOptionsOpenChanged: {
        if (MainWindow.optionsOpen !== page.viewOptionsOpen)
            MainWindow.optionsOpen = page.viewOptionsOpen
    }
    Connections {
        target: MainWindow
        function onOptionsOpenChanged() { page.viewOptionsOpen = MainWindow.optionsOpen }
    }

    // Tabbing onto a line or a card past the edge of the list brings it into view.
    RevealFocus { flickable: lines }

    // Show and the grouping make a different list: it starts at its top, on purpose, rather
    // than wherever the old lines and header happen to leave the view.
    readonly property string shownTab: list.tab
    readonly property bool groupedByClass: list.byClass
    function startAtTop() {
        page.scrolledByUser = false
        toTop.restart()
    }
    onShownTabChanged: page.startAtTop()

    // Once the student changes what the list shows, the filters' count above it ("3 of 6") is
    // spoken as it changes, the keyboard being on the choice below it; a press that changes no
    // count, or a rebuild, says nothing.
    property bool refiltered: false
    function refilter(action) {
        const shown = page.list.filterSummary + page.list.tab
        action()
        if (page.list.filterSummary + page.list.tab !== shown)
            page.refiltered = true
    }
    onGroupedByClassChanged: page.startAtTop()

    onAddTask: MainWindow.openNewEntry("task:assignment")
    onOpenTask: (id) => TaskDetailActions.openTask(id)
    onChoose: (key, value) => MainWindow.taskListChoice(key, value)
    onShow: (tab) => MainWindow.taskListShow(tab)
    onCompleteTask: (id) => MainWindow.completeTaskSoon(id)
    onToggleDone: (id) => MainWindow.toggleTaskDone(id)
    onDeferItem: (id) => MainWindow.deferItem(id)
    onOpenRecentlyDeleted: MainWindow.goToPage(PageId.RecentlyDeleted)
    onClearFilters: MainWindow.clearTaskFilters()

    Timer {
        id: toTop
        interval: 0
        onTriggered: lines.positionViewAtBeginning()
    }
    // How far the header's top lay above the view before its height changed; the list view
    // keeps its first line in place, which would push a header in view up by what it grew.
    property real headerScrolled: 0
    property real headerHeight: 0
    // Not while the header's new height is being laid out: the view may move then, and what
    // counts is where the header was.
    function noteHeaderPlace() {
        if (lines.headerItem && lines.headerItem.height === page.headerHeight)
            page.headerScrolled = lines.contentY - lines.headerItem.y
    }
    Timer {
        id: keepHeader
        interval: 0
        onTriggered: {
            if (!lines.headerItem)
                return
            lines.contentY = Math.max(lines.headerItem.y + page.headerScrolled, lines.originY)
            lines.returnToBounds()
            page.noteHeaderPlace()
        }
    }
    // The lines kept for reuse are hidden but still there: once the list has rested a moment,
    // or its rows have changed, they are let go, so that nothing unseen stays made, and the
    // lines left are put in order.
    Timer {
        id: letGo
        objectName: "taskLinesLetGo"
        interval: 300
        onTriggered: {
            lines.reuseItems = false
            lines.reuseItems = true
            tabOrder.sortByIndex(lines.contentItem)
        }
    }
    // A line shown again, or made above the others while scrolling up, goes back to its place
    // in list order, so that Tab and Shift+Tab go through the lines in the order they are shown.
    TabOrder {
        id: tabOrder
        // In order again as each Tab reaches the window, whenever the rows were made or moved.
        rows: lines.contentItem
        order: TabOrder.ByIndex
    }
    Timer {
        id: reorder
        interval: 0
        onTriggered: tabOrder.sortByIndex(lines.contentItem)
    }

    ListView {
        id: lines
        objectName: "taskLines"
        anchors.fill: parent
        model: page.list.rows
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Lines leaving the view are kept and shown again with other tasks, and only a short
        // way past the view's edges is made ahead: every line made is drawn on every frame.
        reuseItems: true
        cacheBuffer: 120
        activeFocusOnTab: false
        // No line is current: a current line is given the keyboard whenever the lines change
        // under the view options (a filter chosen), taking it from the choice just pressed onto a
        // line that says nothing.
        currentIndex: -1
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        QQC.ScrollBar.vertical: QQC.ScrollBar {}
        onMovementStarted: page.scrolledByUser = true
        Component.onCompleted: toTop.restart()
        // In order at once while the keyboard is in the list, else once it rests: sorting on
        // every frame of a scroll would restack the lines each time.
        onContentYChanged: {
            if (!keepHeader.running)
                page.noteHeaderPlace()
            if (lines.activeFocus)
                reorder.restart()
            letGo.restart()
        }
        onActiveFocusChanged: if (lines.activeFocus) reorder.restart()
        onCountChanged: {
            reorder.restart()
            letGo.restart()
        }
        onContentHeightChanged: letGo.restart()

        header: Column {
            id: top
            x: 48
            width: page.contentWidth
            topPadding: 48
            spacing: 14
            // The list view keeps its first line in place when the header grows above it: a
            // header the student sees stays where it was (a scrolled list included), and one
            // scrolled away lets the lines stay put.
            onHeightChanged: {
                const shown = page.headerScrolled < page.headerHeight
                page.headerHeight = height
                if (!page.scrolledByUser)
                    toTop.restart()
                else if (shown)
                    keepHeader.restart()
            }

            Item {
                width: top.width
                height: Theme.controlHeight

                Text {
                    width: Math.max(0, optionsButton.x - 10)
                    height: Theme.controlHeight
                    text: "Tasks"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.ink
                    font.pixelSize: Theme.typePageTitle
                    font.weight: 700
                    font.letterSpacing: -0.68
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Pressable {
                    id: optionsButton
                    objectName: "viewOptionsButton"
                    readonly property bool active: page.viewOptionsOpen || page.list.activeFilters > 0
                    x: addButton.x - 10 - width
                    width: Theme.controlHeight
                    height: Theme.controlHeight
                    radius: Theme.radiusPill
                    bodyColor: active ? Theme.accentSoft : hovered ? Theme.glassStrong : Theme.track
                    Accessible.name: "View options"
                    expandable: true
                    expanded: page.viewOptionsOpen
                    onActivated: page.viewOptionsOpen = !page.viewOptionsOpen

                    Icon {
                        x: 13
                        y: 13
                        kind: IconKind.Filter
                        size: 18
                        color: optionsButton.active ? Theme.accentInk : Theme.muted
                    }
                    Loader {
                        x: 27
                        y: 2
                        active: page.list.activeFilters > 0
                        sourceComponent: FilterCountBadge {
                            objectName: "filterCountBadge"
                            count: page.list.activeFilters
                        }
                    }
                }
                PushButton {
                    id: addButton
                    objectName: "addTaskButton"
                    x: top.width - width
                    text: "Add task"
                    icon: IconKind.Plus
                    primary: true
                    onActivated: page.addTask()
                }
            }
            // The Show choice and the layout switch; on a narrow page the switch goes under.
            Flow {
                width: top.width
                spacing: 16

                SegmentedChoice {
                    width: Math.min(340, top.width)
                    label: "Show"
                    options: [
                        { label: "Open", fill: Theme.inset, ink: Theme.ink },
                        { label: "Completed", fill: Theme.inset, ink: Theme.ink }
                    ]
                    selectedIndex: page.list.tab === "done" ? 1 : 0
                    onChosen: (index) => page.refilter(() => page.show(index === 1 ? "done" : "open"))
                }
                Item {
                    width: Math.max(0, top.width - Math.min(340, top.width) - 232 - 32)
                    height: Theme.controlHeight
                    visible: width > 0
                }
                ViewModeSwitch {
                    label: "Task layout"
                    widgetsSelected: page.list.widgets
                    onChosen: (widgets) => page.choose("layout", widgets ? "widgets" : "list")
                }
            }
            Loader {
                width: top.width
                active: page.list.activeFilters > 0
                visible: active
                sourceComponent: TaskFilterBar {
                    objectName: "taskFilterBar"
                    filterSummary: page.list.filterSummary
                    tab: page.list.tab
                    told: page.refiltered
                    onClear: page.clearFilters()
                }
            }
            Loader {
                width: top.width
                active: page.viewOptionsOpen
                visible: active
                sourceComponent: TaskViewOptionsPanel {
                    objectName: "viewOptionsPanel"
                    byClass: page.list.byClass
                    includeArchived: page.list.includeArchived
                    classChips: page.list.classChips
                    kindChips: page.list.kindChips
                    subject: page.list.subject
                    kind: page.list.kind
                    onChoose: (key, value) => page.refilter(() => page.choose(key, value))
                    onOpenRecentlyDeleted: page.openRecentlyDeleted()
                }
            }
            Loader {
                width: top.width
                active: page.list.tab !== "done"
                visible: active
                sourceComponent: TasksUpFirstCard {
                    objectName: "tasksUpFirstCard"
                    today: page.today
                    extras: TodayExtrasActions.todayExtrasPanel
                    completingId: page.completingTaskId
                    onOpenTask: (id) => page.openTask(id)
                    onCompleteTask: (id) => page.completeTask(id)
                    onDeferItem: (id) => page.deferItem(id)
                    onPlanStudy: (id) => TodayExtrasActions.planStudyFor(id)
                }
            }
            Loader {
                width: top.width
                active: page.list.taskCount === 0
                visible: active
                sourceComponent: TasksEmptyState {
                    objectName: "tasksEmptyState"
                    activeFilters: page.list.activeFilters
                    tab: page.list.tab
                    emptyText: page.list.emptyText
                    onAddTask: page.addTask()
                }
            }
        }
        footer: Item { width: 1; height: 48 }

        delegate: TaskRow {
            x: 48
            width: page.contentWidth
            byClass: page.list.byClass
            widgets: page.list.widgets
            columns: page.columns
            cardWidth: page.cardWidth
            completingId: page.completingTaskId
            onOpen: (id) => page.openTask(id)
            onComplete: (id) => page.completeTask(id)
            onReopen: (id) => page.toggleDone(id)
        }
    }
}
