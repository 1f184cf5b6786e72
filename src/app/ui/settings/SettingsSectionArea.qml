pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The sections of the chosen id, stacked 16 px apart at the area's width, under the banner of
// a failed settings action. Each is built when its id is chosen and dropped when another is.
// A section is a root, like a page: it reads the globals it shows and calls their actions
// itself, so a new section is one Repeater here (its files in settings/<section>/). The
// account and import sections predate that and still pass their actions up.
Column {
    id: area

    required property string shownSection
    required property signInState record
    required property importPreview importPreview

    signal startBrowserSignIn()
    signal signInLinkEdited(string text)
    signal submitSignInLink()
    signal openAccountPlanner(bool bringDevicePlanner)
    signal setPlannerOnDevice(bool deviceOnly)
    signal signOut()
    signal chooseScheduleFile()
    signal chooseCalendarFile()
    signal pasteTimetable()
    signal useSuggestedDates(bool use)
    signal cancelImport()
    signal confirmImport()

    spacing: 16

    Repeater {
        objectName: "settingsErrorBanner"
        model: (area.record.settingsError !== "") ? 1 : 0
        delegate: SettingsErrorBanner {
            width: area.width
            message: area.record.settingsError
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
    Repeater {
        objectName: "termProgressCard"
        model: area.shownSection === "semester" ? 1 : 0
        delegate: TermProgressCard { width: area.width }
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
        objectName: "importSection"
        model: (area.shownSection === "import") ? 1 : 0
        delegate: ImportSection {
            width: area.width
            preview: area.importPreview
            onChooseScheduleFile: area.chooseScheduleFile()
            onChooseCalendarFile: area.chooseCalendarFile()
            onPasteTimetable: area.pasteTimetable()
            onUseSuggestedDates: (use) => area.useSuggestedDates(use)
            onCancelImport: area.cancelImport()
            onConfirmImport: area.confirmImport()
        }
    }
}
