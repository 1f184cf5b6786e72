import QtQuick
import QtQuick.Window
import QuillMark

// The program's one window: backdrop halos, the shell (sidebar and page area), the undo toast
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
        activeFocusOnTab: true

        // Two soft lights behind everything; they follow the window's size.
        GradientBox {
            x: -0.3 * window.width
            y: -0.35 * window.height
            width: window.width
            height: window.width
            radial: true
            radialStop: 0.6
            startColor: Theme.accentHalo
        }
        GradientBox {
            x: 0.5 * window.width
            y: 0.45 * window.height
            width: 0.9 * window.width
            height: 0.9 * window.width
            radial: true
            radialStop: 0.6
            startColor: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.1)
        }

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
                onTodayEntryActivated: MainWindow.goToPage(0)
                onNotesEntryActivated: MainWindow.goToPage(1)
                onTasksEntryActivated: MainWindow.goToPage(2)
                onGradesEntryActivated: MainWindow.goToPage(3)
                onProfileButtonActivated: MainWindow.goToPage(4)
            }

            PageHost {
                objectName: "pageArea"
                x: sidebar.width
                width: parent.width - sidebar.width
                height: parent.height
                page: MainWindow.page
            }
        }

        // Centred over the page area.
        Loader {
            id: toastLoader
            objectName: "undoToast"
            x: (window.width - width) / 2 + sidebar.width / 2
            y: window.height - 88
            active: MainWindow.undoText !== ""
            sourceComponent: UndoToast {
                maximumWidth: window.width - 32
            }
            onLoaded: item.entered = true
        }

        SheetHost {
            anchors.fill: parent
            sheet: MainWindow.sheet
        }
    }
}
