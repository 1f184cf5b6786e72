import QtQuick
import QuillMark

Item {
    id: page

    PlaceholderPage {
        anchors.fill: parent
        visible: !noteLoader.active
        title: "Notes"
    }
    // The open note covers the page while there is one. (The module keeps every QML file at its
    // root, so the editor is named by its type, not by a path.)
    Loader {
        id: noteLoader
        anchors.fill: parent
        active: MainWindow.openNote.id !== ""
        sourceComponent: Component { NoteEditor {} }
    }
}
