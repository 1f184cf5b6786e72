import QtQuick
import QuillMark

// The page area: exactly the page that `page` selects, built fresh each time it is selected;
// a value past the last page shows nothing.
Item {
    id: host

    property int page: PageId.Today

    function componentFor(value) {
        switch (value) {
        case PageId.Today: return todayPage
        case PageId.Notes: return notesPage
        case PageId.Tasks: return tasksPage
        case PageId.Grades: return gradesPage
        case PageId.Settings: return settingsPage
        case PageId.About: return aboutPage
        case PageId.RecentlyDeleted: return recentlyDeletedPage
        case PageId.Week: return weekPage
        }
        return null
    }

    Loader {
        id: loader
        objectName: "pageLoader"
        anchors.fill: parent
        sourceComponent: host.componentFor(host.page)
    }

    Component { id: todayPage; TodayPage {} }
    Component { id: notesPage; NotesPage {} }
    Component { id: tasksPage; TasksPage {} }
    Component { id: gradesPage; GradesPage {} }
    Component { id: settingsPage; SettingsPage {} }
    Component { id: aboutPage; AboutPage {} }
    Component { id: recentlyDeletedPage; RecentlyDeletedPage {} }
    Component { id: weekPage; WeekPage {} }
}
