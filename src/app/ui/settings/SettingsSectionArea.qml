pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The sections of the chosen id, stacked 16 px apart at the area's width, under the banner of
// a failed settings action. Each is built when its id is chosen and dropped when another is.
// A section is a root, like a page: it reads the globals it shows and calls their actions
// itself, so a new section is one Repeater here (its files in settings/<section>/). The
// account section predates that and still passes its actions up.
Column {
    id: area

    required property string shownSection
    required property signInState record
    // The page's scrolling view, for the sections' long lists.
    required property Flickable pageScroller
    // The new-term form as the page keeps it across sections.
    required property NewTermDraft newTermDraft

    signal startBrowserSignIn()
    signal signInLinkEdited(string text)
    signal submitSignInLink()
    signal openAccountPlanner(bool bringDevicePlanner)
    signal setPlannerOnDevice(bool deviceOnly)
    signal signOut()

    spacing: 16

    Repeater {
        objectName: "settingsErrorBanner"
        model: (area.record.settingsError !== "") ? 1 : 0
        // A failure is told where it is seen: the page scrolls back up to the banner, which the
        // control that failed may have been far below.
        delegate: ErrorNotice {
            id: banner
            width: area.width
            message: area.record.settingsError
            occasion: area.record.settingsErrorCount
            function reveal() {
                const view = area.pageScroller
                const top = banner.mapToItem(view.contentItem, 0, 0).y
                if (top < view.contentY)
                    view.contentY = Math.max(0, top - 16)
                else if (top + banner.height > view.contentY + view.height)
                    view.contentY = Math.max(0, top + banner.height + 16 - view.height)
            }
            // Once the column has placed the banner.
            Timer {
                id: revealLater
                interval: 0
                onTriggered: banner.reveal()
            }
            Component.onCompleted: revealLater.restart()
            onMessageChanged: revealLater.restart()
        }
    }
    Repeater {
        objectName: "studentPassCard"
        model: area.shownSection === "account" ? 1 : 0
        delegate: StudentPassCard { width: area.width }
    }
    Repeater {
        objectName: "profileNameSection"
        model: area.shownSection === "account" ? 1 : 0
        delegate: ProfileNameSection { width: area.width }
    }
    Repeater {
        objectName: "accountSection"
        model: (area.shownSection === "account") ? 1 : 0
        delegate: AccountSection {
            width: area.width
            record: area.record
            onStartBrowserSignIn: area.startBrowserSignIn()
            onSignInLinkEdited: (text) => area.signInLinkEdited(text)
            onSubmitSignInLink: area.submitSignInLink()
            onOpenAccountPlanner: (bring) => area.openAccountPlanner(bring)
            onSetPlannerOnDevice: (deviceOnly) => area.setPlannerOnDevice(deviceOnly)
            onSignOut: area.signOut()
        }
    }
    // The signed-in account's own cards, once the choice of planner after signing in is made.
    Repeater {
        objectName: "emailPrefsSection"
        model: (area.shownSection === "account" && area.record.signedIn
                && !area.record.plannerChoicePending) ? 1 : 0
        delegate: EmailPrefsSection { width: area.width }
    }
    Repeater {
        objectName: "reviewSection"
        model: (area.shownSection === "account" && area.record.signedIn
                && !area.record.plannerChoicePending) ? 1 : 0
        delegate: ReviewSection { width: area.width }
    }
    Repeater {
        objectName: "deleteAccountSection"
        model: (area.shownSection === "account" && area.record.signedIn
                && !area.record.plannerChoicePending) ? 1 : 0
        delegate: DeleteAccountSection { width: area.width }
    }
    Repeater {
        objectName: "importScheduleSection"
        model: (area.shownSection === "import") ? 1 : 0
        delegate: ImportScheduleSection {
            width: area.width
            pageScroller: area.pageScroller
        }
    }
    Repeater {
        objectName: "importHandoutSection"
        model: (area.shownSection === "import") ? 1 : 0
        delegate: ImportHandoutSection { width: area.width }
    }
    Repeater {
        objectName: "backupSection"
        model: (area.shownSection === "data") ? 1 : 0
        delegate: BackupSection { width: area.width }
    }
    Repeater {
        objectName: "clearDataSection"
        model: (area.shownSection === "data") ? 1 : 0
        delegate: ClearDataSection { width: area.width }
    }
    Repeater {
        objectName: "termProgressCard"
        model: area.shownSection === "semester" ? 1 : 0
        delegate: TermProgressCard { width: area.width }
    }
    Repeater {
        objectName: "termDatesSection"
        model: (area.shownSection === "semester") ? 1 : 0
        delegate: TermDatesSection { width: area.width }
    }
    Repeater {
        objectName: "newTermSection"
        // Nothing to archive without a current class.
        model: (area.shownSection === "semester" && area.record.classCount > 0) ? 1 : 0
        delegate: NewTermSection {
            width: area.width
            draft: area.newTermDraft
        }
    }
    Repeater {
        objectName: "appearanceSection"
        model: area.shownSection === "appearance" ? 1 : 0
        delegate: AppearanceSection { width: area.width }
    }
    Repeater {
        objectName: "remindersSection"
        model: area.shownSection === "reminders" ? 1 : 0
        delegate: RemindersSection { width: area.width }
    }
    Repeater {
        objectName: "calendarExportSection"
        model: (area.shownSection === "reminders") ? 1 : 0
        delegate: CalendarExportSection { width: area.width }
    }
    Repeater {
        objectName: "gradingScaleSection"
        model: area.shownSection === "grades" ? 1 : 0
        delegate: GradingScaleSection { width: area.width }
    }
}
