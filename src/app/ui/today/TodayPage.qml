import QtQuick
import QuillMark

// The Today page: its cards stacked in one column until the page's own frame is built.
Item {
    id: page

    Flickable {
        anchors.fill: parent
        contentHeight: cards.implicitHeight + 88
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: cards
            x: 40
            y: 44
            width: page.width - 80
            spacing: 18

            ClassesTodayCard { width: cards.width }
            GradePromptCard { width: cards.width }
            AfterClassPrompt { width: cards.width }
            ThisWeekSection { width: cards.width }
            MyClassesSection { width: cards.width }
            ExamsAheadCard { width: cards.width }
            ComingUpCard { width: cards.width }
            QuotesBlock { width: cards.width }
        }
    }
}
