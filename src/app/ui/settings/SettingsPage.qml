pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The settings page: in a window 1100 px or wider the settings list beside the open section
// (Appearance while none is chosen), in a narrower one the list or a section in turn, the
// section under a back button. The open section lives in the window, so it outlives the page;
// every account action goes to the window callback of the same name, unchanged.
Item {
    id: page

    readonly property signInState record: MainWindow.signInState
    readonly property string section: MainWindow.settingsSection
    readonly property bool wide: Window.width >= 1100
    readonly property bool showHome: wide || section === ""
    readonly property string shownSection: section !== "" ? section : (wide ? "appearance" : "")
    readonly property real inset: wide ? 40 : 32

    // Set when the page swaps the list and a section in a narrow window, whose focused control
    // then goes away: the control that takes its place gets the keyboard.
    property bool handFocusOver: false

    NewTermDraft { id: termDraft }

    // The control that opened the section, and its section: when the section closes (Escape,
    // the back button) the keyboard goes back to it, or to the same tile or row of the list
    // made anew. A section opened from elsewhere (a link on Today) has no opener here: the
    // keyboard goes to the section's own tile or row.
    property Item sectionOpener: null
    property string openedSection: ""
    function focusOpener(home) {
        const closed = page.keyboardSection !== "" ? page.keyboardSection : page.openedSection
        if (page.sectionOpener !== null && page.openedSection === closed && page.sectionOpener.visible
                && page.sectionOpener.enabled)
            page.sectionOpener.forceActiveFocus(Qt.TabFocusReason)
        else
            home.focusSection(closed)
    }

    // Recently Deleted and About are pages of their own and leave the chosen section alone.
    function openSection(id) {
        if (id === "trash") {
            MainWindow.goToPage(PageId.RecentlyDeleted)
            return
        }
        if (id === "about") {
            MainWindow.goToPage(PageId.About)
            return
        }
        handFocusOver = !wide
        if (id !== "") {
            page.openedSection = id
            page.sectionOpener = page.Window.activeFocusItem
            // A section opens at its top, as the page does, however far down the list its row
            // was, the profile's card at the list's head too: beside the list, a page scrolled at
            // all would start the section above its place. Scrolled first, so the keyboard's row
            // is not brought back into view.
            if (scroller.contentY > 0)
                scroller.contentY = 0
        }
        MainWindow.settingsSection = id
    }

    RevealFocus {
        flickable: scroller
        followMoves: true
    }

    // Beside the list, a section opened from it comes next in the Tab order after its tile or
    // row, and the rest of the list after the section. Appearance, shown while none is chosen,
    // follows the whole list.
    TabRoute {
        after: {
            const home = homeRepeater.count > 0 ? homeRepeater.itemAt(0) as SettingsHome : null
            return home !== null && page.section !== "" ? home.selectedItem : null
        }
        block: sectionRepeater.count > 0 ? sectionRepeater.itemAt(0) : null
    }

    // A wide window keeps the list while the section beside it changes (Escape, a new section):
    // when the focused control goes with the old section, the keyboard goes back to the tile or
    // row that opened it rather than to the window's start. A control gone from the section
    // still shown (a removed band) is left to the window's keyboard rule, which keeps it there.
    property bool keyboardInPage: false
    property string keyboardSection: ""
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.activeFocusItem
            let inside = false
            for (let p = item; p !== null; p = p.parent) {
                if (p === page) { inside = true; break }
            }
            if (inside) {
                page.keyboardInPage = true
                page.keyboardSection = MainWindow.settingsSection
            } else if (page.keyboardInPage) {
                page.keyboardInPage = false
                // Fallen back onto a scope that holds the page (its loader, the window).
                let fell = item === null
                for (let p = page.parent; p !== null && !fell; p = p.parent) fell = p === item
                if (page.visible && fell && MainWindow.settingsSection !== page.keyboardSection) keeper.restart()
            }
        }
    }
    Timer {
        id: keeper
        interval: 0
        onTriggered: {
            const home = homeRepeater.count > 0 ? homeRepeater.itemAt(0) as SettingsHome : null
            if (home !== null) page.focusOpener(home)
        }
    }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 2 * page.inset)
        onContentHeightChanged: if (DemoFlags.scrollToEnd) contentY = Math.max(0, contentHeight - height)

        QQC.ScrollBar.vertical: QQC.ScrollBar {}

        Column {
            id: column
            x: page.inset
            y: page.inset
            width: scroller.contentWidth - 2 * page.inset
            spacing: 22

            Repeater {
                objectName: "settingsProfileTab"
                model: page.showHome ? 1 : 0
                delegate: SettingsProfileTab {
                    width: column.width
                }
            }
            Repeater {
                objectName: "settingsNavigation"
                model: page.showHome ? 0 : 1
                delegate: SettingsNavigation {
                    width: column.width
                    shownSection: page.shownSection
                    onBack: page.openSection("")
                    Component.onCompleted: if (page.handFocusOver) focusBackButton()
                }
            }
            Item {
                id: row
                width: column.width
                height: childrenRect.height

                Repeater {
                    id: homeRepeater
                    objectName: "settingsHome"
                    model: page.showHome ? 1 : 0
                    delegate: SettingsHome {
                        id: shownHome
                        width: page.wide ? 380 : row.width
                        record: page.record
                        photoSource: MainWindow.profilePhotoUrl
                        hasPhoto: MainWindow.hasProfilePhoto
                        wide: page.wide
                        selectedSection: page.wide ? page.shownSection : ""
                        onOpenSection: (id) => page.openSection(id)
                        Component.onCompleted: if (page.handFocusOver) page.focusOpener(shownHome)
                    }
                }
                Repeater {
                    id: sectionRepeater
                    objectName: "settingsSectionArea"
                    model: page.shownSection !== "" ? 1 : 0
                    delegate: SettingsSectionArea {
                        objectName: "shownSectionArea"
                        x: page.showHome ? 380 + 28 : 0
                        width: Math.min(760, page.showHome ? row.width - 380 - 28 : row.width)
                        shownSection: page.shownSection
                        record: page.record
                        pageScroller: scroller
                        newTermDraft: termDraft
                        onStartBrowserSignIn: MainWindow.startBrowserSignIn()
                        onSignInLinkEdited: (text) => MainWindow.signInLinkEdited(text)
                        onSubmitSignInLink: MainWindow.submitSignInLink()
                        onOpenAccountPlanner: (bring) => MainWindow.openAccountPlanner(bring)
                        onSetPlannerOnDevice: (deviceOnly) => MainWindow.setPlannerOnDevice(deviceOnly)
                        onSignOut: MainWindow.signOut()
                    }
                }
            }
        }
    }
}
