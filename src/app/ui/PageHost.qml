import QtQuick
import QuillMark

// The page area: exactly the page that `page` selects, built fresh each time it is selected;
// a value past the last page shows nothing.
Item {
    id: host

    property int page: 0

    function componentFor(value) {
        switch (value) {
        case 0: return todayPage
        case 1: return notesPage
        case 2: return tasksPage
        case 3: return gradesPage
        case 4: return settingsPage
        case 5: return aboutPage
        case 6: return recentlyDeletedPage
        case 7: return weekPage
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
