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
            // Made only while the planner has no current class, so that it is never read out
            // hidden behind the main column. The component reads this file's root by id: this
            // Qt cannot build a bound component in a loader.
            // qmllint disable unqualified
            Loader {
                objectName: "firstRunSetup"
                width: content.width
                active: page.view.noClasses
                visible: active
                sourceComponent: Component {
                    FirstRunSetup {
                        pageWidth: page.width
                        extras: page.extras
                        onImportSchedule: {
                            MainWindow.goToPage(PageId.Settings)
                            MainWindow.settingsSection = "import"
                        }
                        onAddClassManually: MainWindow.openNewEntry("class")
                        onTrySampleWeek: MainWindow.loadSamplePlanner()
                        onEditQuotes: TodayExtrasActions.editQuotes()
                        onQuotesTextEdited: (text) => TodayExtrasActions.quotesTextEdited(text)
                        onSaveQuotes: TodayExtrasActions.saveQuotes()
                        onCancelQuotesEdit: TodayExtrasActions.cancelQuotesEdit()
                    }
                }
            }
            // qmllint enable unqualified
            TodayMainColumn {
                objectName: "todayMainColumn"
                visible: !page.view.noClasses
                width: content.width
                view: page.view
                extras: page.extras
                completingId: MainWindow.completingTaskId
                demoOpen: DemoFlags.open
                wide: page.wide
                pageScroller: scroller
                onOpenTask: (id) => TaskDetailActions.openTask(id)
                onCompleteTaskSoon: (id) => MainWindow.completeTaskSoon(id)
                onDeferItem: (id) => MainWindow.deferItem(id)
                onPlanStudy: (id) => TodayExtrasActions.planStudyFor(id)
                onStartStudying: (id) => {
                    TaskDetailActions.openTask(id)
                    MainWindow.focusOnOpenTask()
                }
                onOpenPage: (which) => MainWindow.goToPage(which)
                onOpenSemesterSettings: {
                    MainWindow.goToPage(PageId.Settings)
                    MainWindow.settingsSection = "semester"
                }
                onEditClass: (id) => MainWindow.editClass(id)
                onOpenClassNotebook: (id) => TodayExtrasActions.openClassNotebook(id)
                onAddClass: MainWindow.openNewEntry("class")
                onLogFollowUpGrade: TodayExtrasActions.logFollowUpGrade()
                onSkipFollowUp: TodayExtrasActions.skipFollowUp()
                onEditQuotes: TodayExtrasActions.editQuotes()
                onQuotesTextEdited: (text) => TodayExtrasActions.quotesTextEdited(text)
                onSaveQuotes: TodayExtrasActions.saveQuotes()
                onCancelQuotesEdit: TodayExtrasActions.cancelQuotesEdit()
                onShiftWeek: (days) => MainWindow.shiftWeek(days)
                onSetWeek: (offset) => MainWindow.setWeek(offset)
                onOpenPlanner: MainWindow.goToPage(PageId.Week)
                onOpenMeetingLink: (url) => MainWindow.openMeetingLink(url)
            }
        }
    }

    // The scroll bars come once the page has been drawn (see AttachedScrollBars): a timer, so
    // that they are made after that frame, not within it.
    Loader {
        id: scrollBars
    }
    Timer {
        id: attachScrollBars
        interval: 0
        onTriggered: scrollBars.setSource("AttachedScrollBars.qml", { flickable: scroller })
    }
    Connections {
        target: page.Window.window
        enabled: scrollBars.status === Loader.Null
        function onAfterAnimating() { attachScrollBars.start() }
    }
}
