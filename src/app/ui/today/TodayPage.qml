import QtQuick
import QuillMark

// The Today page: a scrolling column with the header, the after-class prompt while a class has
// just ended, and the main column. A window of 1180 px or more gets the side column and wider
// margins. Every action leaves for the window or the task sheet. A planner with no current class
// gets the first-run setup in place of the main column.
Item {
    id: page

    readonly property todayView view: MainWindow.todayView
    readonly property todayExtrasPanel extras: TodayExtrasActions.todayExtrasPanel
    readonly property bool wide: Window.width >= 1180
    readonly property real inset: wide ? 48 : 32
    // Narrower than this the page scrolls sideways rather than squeezing its header.
    readonly property real minimumContentWidth: header.minimumWidth + 2 * inset
    // Set once the page's first frame has been drawn.
    property bool drawn: false
    // The key of the open class meeting, or empty. Kept here rather than in the classes card,
    // which goes away on a day without meetings: the meeting is open again when it returns.
    property string expandedClassKey: ""

    Flickable {
        id: scroller
        objectName: "todayScroller"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: Math.max(width, page.minimumContentWidth)
        contentHeight: Math.max(height, content.implicitHeight + 88)
        onContentHeightChanged: if (DemoFlags.scrollToEnd) contentY = Math.max(0, contentHeight - height)

        RevealFocus { flickable: scroller }

        Column {
            id: content
            x: page.inset
            y: 40
            width: scroller.contentWidth - 2 * page.inset

            TodayHeader {
                id: header
                objectName: "todayHeader"
                width: content.width
                view: page.view
                hasPhoto: MainWindow.hasProfilePhoto
                photoUrl: MainWindow.profilePhotoUrl
                onOpenProfile: MainWindow.goToPage(PageId.Settings)
                onToggleTheme: MainWindow.toggleTheme()
                onOpenPings: MainWindow.openPings()
            }
            AfterClassPrompt {
                width: content.width
                extras: page.extras
                onOpenAfterClass: TodayExtrasActions.openAfterClass()
                onDismissAfterClass: TodayExtrasActions.dismissAfterClass()
            }
            // The bodies come from their files, their inputs bound in and their signals answered
            // below. The first-run setup is made only while it shows. The main column shows while
            // the planner has a current class; without one it is made, hidden, only once the page
            // has been drawn, so that the first frame does not wait for it.
            Loader {
                id: firstRun
                objectName: "firstRunSetup"
                width: content.width
                active: page.view.noClasses
                visible: active
                Component.onCompleted: setSource("FirstRunSetup.qml", {
                    pageWidth: Qt.binding(() => page.width),
                    extras: Qt.binding(() => page.extras)
                })
            }
            Loader {
                id: mainColumn
                objectName: "todayMainColumn"
                width: content.width
                active: !page.view.noClasses || page.drawn
                visible: !page.view.noClasses
                Component.onCompleted: setSource("TodayMainColumn.qml", {
                    view: Qt.binding(() => page.view),
                    extras: Qt.binding(() => page.extras),
                    completingId: Qt.binding(() => MainWindow.completingTaskId),
                    demoOpen: Qt.binding(() => DemoFlags.open),
                    wide: Qt.binding(() => page.wide),
                    pageScroller: scroller,
                    expandedClassKey: Qt.binding(() => page.expandedClassKey)
                })
            }
        }
    }

    Connections {
        target: firstRun.item
        function onImportSchedule() {
            MainWindow.goToPage(PageId.Settings)
            MainWindow.settingsSection = "import"
        }
        function onAddClassManually() { MainWindow.openNewEntry("class") }
        function onTrySampleWeek() { MainWindow.loadSamplePlanner() }
        function onEditQuotes() { TodayExtrasActions.editQuotes() }
        function onQuotesTextEdited(text) { TodayExtrasActions.quotesTextEdited(text) }
        function onSaveQuotes() { TodayExtrasActions.saveQuotes() }
        function onCancelQuotesEdit() { TodayExtrasActions.cancelQuotesEdit() }
    }
    Connections {
        target: mainColumn.item
        function onOpenTask(id) { TaskDetailActions.openTask(id) }
        function onCompleteTaskSoon(id) { MainWindow.completeTaskSoon(id) }
        function onDeferItem(id) { MainWindow.deferItem(id) }
        function onPlanStudy(id) { TodayExtrasActions.planStudyFor(id) }
        function onStartStudying(id) {
            TaskDetailActions.openTask(id)
            MainWindow.focusOnOpenTask()
        }
        function onOpenPage(which) { MainWindow.goToPage(which) }
        function onOpenSemesterSettings() {
            MainWindow.goToPage(PageId.Settings)
            MainWindow.settingsSection = "semester"
        }
        function onEditClass(id) { MainWindow.editClass(id) }
        function onOpenClassNotebook(id) { TodayExtrasActions.openClassNotebook(id) }
        function onToggleClass(key) {
            page.expandedClassKey = page.expandedClassKey === key ? "" : key
        }
        function onAddClass() { MainWindow.openNewEntry("class") }
        function onLogFollowUpGrade() { TodayExtrasActions.logFollowUpGrade() }
        function onSkipFollowUp() { TodayExtrasActions.skipFollowUp() }
        function onEditQuotes() { TodayExtrasActions.editQuotes() }
        function onQuotesTextEdited(text) { TodayExtrasActions.quotesTextEdited(text) }
        function onSaveQuotes() { TodayExtrasActions.saveQuotes() }
        function onCancelQuotesEdit() { TodayExtrasActions.cancelQuotesEdit() }
        function onShiftWeek(days) { MainWindow.shiftWeek(days) }
        function onSetWeek(offset) { MainWindow.setWeek(offset) }
        function onOpenPlanner() { MainWindow.goToPage(PageId.Week) }
        function onOpenMeetingLink(url) { MainWindow.openMeetingLink(url) }
    }

    // The scroll bars come once the page has been drawn (see AttachedScrollBars): a timer, so
    // that they are made after that frame, not within it. They are loaded in the background:
    // the controls module's first use costs about a frame, and made in one piece it would hold
    // up the frame that the page's first scroll asks for.
    Loader {
        id: scrollBars
        asynchronous: true
    }
    Timer {
        id: attachScrollBars
        interval: 0
        onTriggered: {
            scrollBars.setSource("AttachedScrollBars.qml", { flickable: scroller })
            page.drawn = true
        }
    }
    Connections {
        target: page.Window.window
        enabled: scrollBars.status === Loader.Null
        function onAfterAnimating() { attachScrollBars.start() }
    }
}
