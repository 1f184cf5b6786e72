pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// "Import your schedule": a calendar file, a schedule table or a pasted timetable, and, when
// signed in, the saved calendar feeds; what was read waits here for review before anything is
// added, and the outcome shows under it.
FadeInCard {
    id: section

    readonly property signInState record: MainWindow.signInState
    readonly property importPreview preview: MainWindow.importPreview
    // The page's scrolling view: a review can list thousands of changes.
    required property Flickable pageScroller

    title: "Import your schedule"
    iconKind: IconKind.Calendar
    intro: "Review before anything is added. Calendar refreshes only own schedule fields, so your "
           + "colours, notes and completed work stay yours."

    ImportSourceButtons {
        busy: section.preview.checkingFeed
        onChooseCalendarFile: MainWindow.importCalendarFile()
        onChooseScheduleFile: MainWindow.importScheduleFile()
        onPasteTimetable: TimetablePasteActions.open()
    }
    Repeater {
        model: section.record.signedIn ? 1 : 0
        delegate: CalendarFeedBlock {
            width: section.contentWidth
            preview: section.preview
            feeds: MainWindow.calendarFeeds
            onAddressEdited: (text) => MainWindow.feedAddressEdited(text)
            onPreviewFeed: MainWindow.addCalendarFeed()
            onRefresh: (id) => MainWindow.refreshCalendarFeed(id)
            onRemove: (id) => MainWindow.removeCalendarFeed(id)
        }
    }
    Repeater {
        model: section.preview.staged ? 1 : 0
        delegate: ImportReview {
            width: section.contentWidth
            preview: section.preview
            rows: MainWindow.feedReviewRows
            pageScroller: section.pageScroller
            onToggleChange: (key) => MainWindow.toggleImportItem(key)
            onUseSuggestedDates: (use) => MainWindow.setImportOption(use)
            onApply: MainWindow.confirmImport()
            onCancel: MainWindow.cancelImport()
        }
    }
    Repeater {
        model: section.preview.message !== "" ? 1 : 0
        // A refusal, in the danger colours like every failed settings action.
        delegate: ErrorNotice {
            objectName: "importMessage"
            width: section.contentWidth
            message: section.preview.message
            occasion: section.preview.messageCount
        }
    }
    Repeater {
        model: section.preview.notice !== "" ? 1 : 0
        delegate: SuccessNotice {
            width: section.contentWidth
            text: section.preview.notice
            occasion: section.preview.noticeCount
        }
    }
}
