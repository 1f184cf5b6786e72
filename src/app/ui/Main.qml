import QtQuick
import QuillMark

// The program's one window: the backdrop, the shell (sidebar and page area), the undo toast
// and the sheets, in that drawing order. Keys reach the program's shortcut handling before any
// element here (the window's key filter in C++).
Window {
    id: window

    readonly property bool wide: width >= 1280

    title: "QuillMark"
    width: 1360
    height: 880
    minimumWidth: 960
    minimumHeight: 680
    color: Theme.canvas
    visible: false

    Binding {
        target: MainWindow
        property: "sidebarExpanded"
        value: window.wide
    }

    FocusScope {
        id: keyScope
        anchors.fill: parent
        focus: true
        // Not a stop of its own: Tab past the page's last control wraps to the sidebar.
        activeFocusOnTab: false

        Item {
            id: shell
            anchors.fill: parent

            Sidebar {
                id: sidebar
                objectName: "sidebar"
                width: window.wide ? 280 : 104
                height: parent.height
                wide: window.wide
                onNewButtonActivated: MainWindow.openNewMenu()
                onTodayEntryActivated: MainWindow.goToPage(PageId.Today)
                onNotesEntryActivated: MainWindow.goToPage(PageId.Notes)
                onTasksEntryActivated: MainWindow.goToPage(PageId.Tasks)
                onGradesEntryActivated: MainWindow.goToPage(PageId.Grades)
                onProfileButtonActivated: MainWindow.goToPage(PageId.Settings)
            }

            PageHost {
                id: pageArea
                objectName: "pageArea"
                x: sidebar.width
                width: parent.width - sidebar.width
                height: parent.height
                page: MainWindow.page
            }
        }

        // Centred over the page area and no wider than it (less a margin), so that it never
        // covers the sidebar and its buttons stay in reach: a Loader of explicit width gives the
        // toast that width and takes the toast's natural width as its implicit one. Loaded from
        // its file, so that it is compiled only when a change first offers an undo.
        Loader {
            id: toastLoader
            objectName: "undoToast"
            width: Math.min(implicitWidth, pageArea.width - 32)
            x: pageArea.x + (pageArea.width - width) / 2
            y: window.height - 88
            // Over a sheet that it is reached from by the keyboard.
            z: toastReach.overSheet ? 1 : 0
            active: MainWindow.undoText !== ""
            Component.onCompleted: setSource("UndoToast.qml", {
                text: Qt.binding(() => MainWindow.undoText),
                offersUndo: Qt.binding(() => !MainWindow.undoFailed),
                offer: Qt.binding(() => MainWindow.undoOffer)
            })
            onLoaded: item.entered = true
        }
        UndoToastReach {
            id: toastReach
            toast: toastLoader.item as Item
            text: MainWindow.undoText
            offer: MainWindow.undoOffer
            sheets: sheetHost
        }
        Connections {
            target: toastLoader.item
            function onUndoActivated() { MainWindow.undo() }
            function onDismissActivated() { MainWindow.dismissUndo() }
        }

        SheetHost {
            id: sheetHost
            anchors.fill: parent
            sheet: MainWindow.sheet
            fallbackFocus: pageArea
            shownPage: pageArea.current
            pageKeeper: pageKeeper
        }

        // The pages, the sidebar and the undo toast keep the keyboard when the control holding
        // it goes away; the sheets keep their own.
        PageFocus {
            id: pageKeeper
            area: keyScope
            except: sheetHost
            exceptReach: toastReach.overSheet ? toastLoader : null
        }

        // The canvas and its two soft lights, behind everything; they follow the window's size.
        // Declared last, so that its picture starts on a worker before the page is built (the
        // items of a file are completed last to first), and drawn first.
        Backdrop {
            z: -1
            // Sized by the window itself, which has its size from the start.
            width: window.width
            height: window.height
            canvasColor: Theme.canvas
            accentLight: Theme.accentHalo
            brandLight: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.1)
        }
    }
}
