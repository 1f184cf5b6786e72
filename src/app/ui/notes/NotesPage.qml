import QtQuick
import QuillMark

// The Notes page: the sidebar on the left and a content area that shows exactly one body: the
// note editor while a note is open, else the chosen notebook while one is chosen (the Inbox
// counts), else all notebooks while there are classes, else the empty state. The page mirrors
// the window's records and sends every action on to the window's callbacks; what it shows
// changes only when the window hands the new state back.
// The bodies are the loaders' inline components, which read the page by id (this Qt cannot make
// a bound component from a loader).
// qmllint disable unqualified
Rectangle {
    id: page

    readonly property openNote note: MainWindow.openNote
    readonly property bool noteOpen: note.id.length > 0
    // "*" all notes, "" the Inbox, else a class id.
    readonly property string filter: MainWindow.selectedNotebook
    readonly property var notebooks: MainWindow.notebooks
    readonly property int notebookCount: notebooks ? notebooks.count : 0

    // Set while the keyboard is in the content area: when its body gives way to another (a
    // note closed by "Back to the notebook", a notebook chosen from the covers, a note opened
    // from its row), the new body takes the keyboard on its first control, so it is not
    // dropped and the next Tab does not start over at the window's sidebar.
    property bool keyboardInBody: false
    function isWithin(item, ancestor) {
        return ItemTree.within(item, ancestor)
    }
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.activeFocusItem
            if (item !== null && page.isWithin(item, content)) page.keyboardInBody = true
            else if (item !== null && item !== page.Window.contentItem) page.keyboardInBody = false
        }
    }
    function keyboardOnShell() {
        const now = page.Window.activeFocusItem
        return now !== null && now.activeFocusOnTab && now.visible && now.enabled
               && !page.isWithin(now, page) && page.isWithin(now, page.Window.contentItem)
    }
    function keyboardToNewBody(body) {
        if (!page.keyboardInBody || body === null) return
        page.keyboardInBody = false
        bodyTakesKeyboard.body = body
        bodyTakesKeyboard.restart()
    }
    // Once the new body has made its rows.
    Timer {
        id: bodyTakesKeyboard
        property Item body: null
        interval: 0
        onTriggered: {
            // A keyboard another control has taken since stays there; one that fell back onto
            // a scope or an area that no Tab stops at, or is left on a control going away, moves.
            const now = page.Window.activeFocusItem
            const taken = now !== null && now.activeFocusOnTab && now.visible && now.enabled
                          && page.isWithin(now, page.Window.contentItem)
            if (body === null || taken) return
            const first = body.nextItemInFocusChain(true)
            if (first !== null && page.isWithin(first, body)) first.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    // Where the keyboard lands when a press elsewhere brings the page up (PageFocus): in the
    // record it named, where a press on this page puts it: the notebook of a class's "Open
    // notes" (on Today, on the task sheet) on its first control; a note (a linked note, quick
    // add's) on the editor's, a new one on its title. Null for the page's own first control.
    function arrivalStop() {
        const editor = editorSlot.item as NoteEditor
        if (editor !== null && editor.arrivalStop() !== null) return editor.arrivalStop()
        const body = (editor ?? notebookSlot.item) as Item
        const first = body !== null ? body.nextItemInFocusChain(true) : null
        return first !== null && page.isWithin(first, body) ? first : null
    }

    // The note a press just started, open on this page (its id), or "": a press in a sheet that
    // starts one lands on its title, also with the sheet's opener still shown (the side bar's New).
    function startedRecord(): string {
        return page.noteOpen && page.note.fresh ? page.note.id : ""
    }

    color: Theme.canvas

    NotesSidebar {
        id: sidebar
        width: 258
        height: page.height
        todayLabel: MainWindow.longDate
        searchText: MainWindow.notesSearch
        filter: page.filter
        inboxCount: MainWindow.inboxNoteCount
        notebooks: page.notebooks
        noteRows: MainWindow.noteList
        archivedClasses: MainWindow.archivedClasses
        openNoteId: page.note.id
        onSelectNotebook: (id) => MainWindow.openClassNotes(id)
        onSearchNotes: (text) => MainWindow.searchNotes(text)
        onShowNote: (id) => MainWindow.selectNote(id)
        onEditClass: (id) => MainWindow.editClass(id)
        onNewNote: MainWindow.newNote()
        onImportHandout: HandoutActions.handoutOpen()
    }

    Item {
        id: content
        objectName: "notesContent"
        x: 258
        width: Math.max(50, page.width - 258)
        height: page.height

        // The editor is a root of its own that reads the window itself.
        Loader {
            id: editorSlot
            objectName: "noteEditorSlot"
            anchors.fill: parent
            active: page.noteOpen
            sourceComponent: Component { NoteEditor {} }
            // A new note takes the keyboard on its title, unless it stands on the window's side
            // bar (Notes pressed while a new note is open), which keeps it as for every page.
            onLoaded: {
                if (!page.note.fresh) page.keyboardToNewBody(item)
                else if (!page.keyboardOnShell()) (item as NoteEditor).takeKeyboard()
            }
        }
        Loader {
            id: notebookSlot
            anchors.fill: parent
            active: !page.noteOpen && page.filter !== "*"
            onLoaded: page.keyboardToNewBody(item)
            sourceComponent: NotebookView {
                header: MainWindow.notebookHeader
                searchText: MainWindow.notesSearch
                notes: MainWindow.noteList
                onEditClass: (id) => MainWindow.editClass(id)
                onShowNote: (id) => MainWindow.selectNote(id)
                // A class notebook takes today's note of its class; the Inbox a new note.
                onStartNote: {
                    if (header.id.length > 0)
                        MainWindow.takeClassNote(header.id, header.live)
                    else
                        MainWindow.newNote()
                }
            }
        }
        Loader {
            anchors.fill: parent
            active: !page.noteOpen && page.filter === "*" && page.notebookCount > 0
            onLoaded: page.keyboardToNewBody(item)
            sourceComponent: NotebooksGrid {
                notebooks: page.notebooks
                home: MainWindow.notesHome
                widgetsLayout: MainWindow.notesWidgetsLayout
                onSelectNotebook: (id) => MainWindow.openClassNotes(id)
                onShowNote: (id) => MainWindow.selectNote(id)
                onTakeTodaysNote: (classId, onNow) => MainWindow.takeClassNote(classId, onNow)
                onLayoutChanged: (widgets) => MainWindow.setNotesLayout(widgets)
            }
        }
        Loader {
            anchors.fill: parent
            active: !page.noteOpen && page.filter === "*" && page.notebookCount === 0
            onLoaded: page.keyboardToNewBody(item)
            sourceComponent: NotesEmptyState {
                objectName: "notesEmptyState"
                onAddClass: MainWindow.openNewEntry("class")
                onNewNote: MainWindow.newNote()
            }
        }
    }
}
