import QtQuick
import QuillMark

// The body of the Today page. On a wide window UP FIRST, the exams ahead, what is coming up
// and the quotes stand in a side column; otherwise they take their places in this one.
// The loaders' inline components read this file's root by id: this Qt cannot build a bound
// component in a loader, so they stay unbound.
// qmllint disable unqualified
Item {
    id: main

    required property todayView view
    required property todayExtrasPanel extras
    // The task whose completion is pending, or empty.
    required property string completingId
    // The demo harness opens the first class row.
    required property bool demoOpen
    required property bool wide
    required property Flickable pageScroller
    // The key of the open class meeting, kept by the page.
    required property string expandedClassKey

    signal shiftWeek(int days)
    signal setWeek(int offset)
    signal openPlanner()
    signal openMeetingLink(string url)
    signal openTask(string id)
    signal completeTaskSoon(string id)
    signal deferItem(string id)
    signal planStudy(string id)
    // Opens the task and starts a focus session on it.
    signal startStudying(string id)
    signal openPage(int page)
    signal openSemesterSettings()
    signal editClass(string id)
    signal openClassNotebook(string id)
    signal toggleClass(string key)
    signal addClass()
    signal logFollowUpGrade()
    signal skipFollowUp()
    signal editQuotes()
    signal quotesTextEdited(string text)
    signal saveQuotes()
    signal cancelQuotesEdit()

    // The side column prefers 10 px like the main one, shares what is left 1 : 1.6 with it,
    // and never goes below 340 px. Whole pixels: the side column's edges (its cards' fills and
    // dividers) then fall on pixel edges, where the software renderer repaints them whole.
    readonly property real sideWidth:
        wide ? Math.round(Math.max(340, 10 + (width - 24 - 20) / 2.6)) : 0
    readonly property real columnWidth: wide ? Math.max(0, width - 24 - sideWidth) : width

    readonly property Item sideColumn: side.item as Item

    // A card of the single column takes room only while it shows itself.
    function shownHeight(card) {
        return card && card.visible ? card.implicitHeight : 0
    }

    implicitHeight: 28 + Math.max(sections.implicitHeight, sideColumn ? sideColumn.implicitHeight : 0)

    Column {
        id: sections
        objectName: "mainSections"
        y: 28
        width: main.columnWidth
        spacing: 24

        NextClassCard {
            objectName: "nextClassCard"
            width: sections.width
            view: main.view
            onOpenMeetingLink: (url) => main.openMeetingLink(url)
        }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component {
                UpFirstCard {
                    objectName: "upFirstCard"
                    view: main.view
                    extras: main.extras
                    completingId: main.completingId
                    onOpenTask: (id) => main.openTask(id)
                    onCompleteTaskSoon: (id) => main.completeTaskSoon(id)
                    onDeferItem: (id) => main.deferItem(id)
                    onPlanStudy: (id) => main.planStudy(id)
                }
            }
        }
        WeekStripCard {
            objectName: "weekStrip"
            width: sections.width
            view: main.view
            onShiftWeek: (days) => main.shiftWeek(days)
            onSetWeek: (offset) => main.setWeek(offset)
            onOpenPlanner: main.openPlanner()
        }
        ClassesTodayCard {
            width: sections.width
            view: main.view
            demoOpen: main.demoOpen
            pageScroller: main.pageScroller
            expandedKey: main.expandedClassKey
            onEditClass: (id) => main.editClass(id)
            onOpenClassNotebook: (id) => main.openClassNotebook(id)
            onToggleClass: (key) => main.toggleClass(key)
        }
        GradePromptCard {
            width: sections.width
            extras: main.extras
            onLogFollowUpGrade: main.logFollowUpGrade()
            onSkipFollowUp: main.skipFollowUp()
        }
        ThisWeekSection {
            width: sections.width
            view: main.view
            pageScroller: main.pageScroller
            onCompleteTaskSoon: (id) => main.completeTaskSoon(id)
            onOpenTask: (id) => main.openTask(id)
            onStartStudying: (id) => main.startStudying(id)
            onOpenTasks: main.openPage(PageId.Tasks)
        }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component {
                ExamsAheadCard {
                    view: main.view
                    onOpenTask: (id) => main.openTask(id)
                    onOpenSemesterSettings: main.openSemesterSettings()
                }
            }
        }
        MyClassesSection {
            width: sections.width
            view: main.view
            pageScroller: main.pageScroller
            onEditClass: (id) => main.editClass(id)
            onAddClass: main.addClass()
            onOpenTimetable: main.openPage(PageId.Week)
        }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component {
                ComingUpCard {
                    view: main.view
                    onOpenTask: (id) => main.openTask(id)
                    onOpenTasks: main.openPage(PageId.Tasks)
                }
            }
        }
        Loader {
            active: !main.wide
            height: main.shownHeight(item)
            width: sections.width
            sourceComponent: Component {
                QuotesBlock {
                    extras: main.extras
                    onEditQuotes: main.editQuotes()
                    onQuotesTextEdited: (text) => main.quotesTextEdited(text)
                    onSaveQuotes: main.saveQuotes()
                    onCancelQuotesEdit: main.cancelQuotesEdit()
                }
            }
        }
    }

    Loader {
        id: side
        objectName: "widgetsColumn"
        active: main.wide
        x: main.columnWidth + 24
        y: 28
        width: main.sideWidth
        sourceComponent: Component {
            TodayWidgetsColumn {
                view: main.view
                extras: main.extras
                completingId: main.completingId
                onOpenTask: (id) => main.openTask(id)
                onCompleteTaskSoon: (id) => main.completeTaskSoon(id)
                onDeferItem: (id) => main.deferItem(id)
                onPlanStudy: (id) => main.planStudy(id)
                onOpenTasks: main.openPage(PageId.Tasks)
                onOpenSemesterSettings: main.openSemesterSettings()
                onEditQuotes: main.editQuotes()
                onQuotesTextEdited: (text) => main.quotesTextEdited(text)
                onSaveQuotes: main.saveQuotes()
                onCancelQuotesEdit: main.cancelQuotesEdit()
            }
        }
    }
}
