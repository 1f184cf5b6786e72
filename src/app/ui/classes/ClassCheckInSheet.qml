import QtQuick
import QuillMark

// The after-class check-in: asks whether the class that just ended came with an assignment
// ("Yes, add it" opens the task form for it), then says goodbye; opened with no class just
// ended, it explains when it shows up. "Back to Today" ends it on the Today page.
SheetFrame {
    id: sheet

    readonly property todayExtrasPanel panel: TodayExtrasActions.todayExtrasPanel
    readonly property bool asking: panel.checkInMode === "ask"
    readonly property bool answered: panel.checkInMode === "off"

    readonly property string stepTitle: asking ? "Did this class come with an assignment?" : panel.checkInTitle

    // The steps carry their own heading, where the keyboard opens; the frame keeps only its
    // Close button, in the card's corner.
    title: ""
    titleHolder: stepHeader.titleItem
    closeCorner: 16
    maxWidth: 440
    bodySpacing: 10
    onCloseRequested: MainWindow.closeSheet()

    CheckInHeader {
        id: stepHeader
        width: parent.width
        icon: sheet.asking || !sheet.answered ? IconKind.Chat : IconKind.Check
        tint: sheet.answered ? Theme.okSoft : Theme.accentSoft
        ink: sheet.answered ? Theme.success : Theme.accentInk
        eyebrow: sheet.asking ? sheet.panel.checkInCaption : ""
        title: sheet.stepTitle
        subtitle: sheet.asking ? "Log it now while it's fresh, we'll keep you on track."
                               : sheet.panel.checkInBody
    }
    CheckInButton {
        visible: sheet.asking
        width: Math.max(implicitWidth, parent.width)
        text: "Yes, add it"
        onActivated: TodayExtrasActions.afterClassAddTask()
    }
    CheckInButton {
        visible: sheet.asking
        width: Math.max(implicitWidth, parent.width)
        filled: false
        text: "No, I'm good"
        onActivated: TodayExtrasActions.showNextClass()
    }
    CheckInButton {
        visible: !sheet.asking
        width: Math.max(implicitWidth, parent.width)
        text: "Back to Today"
        onActivated: MainWindow.goToPage(PageId.Today)
    }
}
