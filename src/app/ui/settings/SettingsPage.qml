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

    function openSection(id) { MainWindow.settingsSection = id }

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

            Loader {
                objectName: "settingsProfileTab"
                width: column.width
                active: page.showHome
                visible: active
                sourceComponent: SettingsProfileTab {}
            }
            Loader {
                objectName: "settingsNavigation"
                width: column.width
                active: !page.showHome
                visible: active
                sourceComponent: SettingsNavigation {
                    shownSection: page.shownSection
                    onBack: page.openSection("")
                }
            }
            Item {
                id: row
                width: column.width
                height: Math.max(homeLoader.height, areaLoader.height)

                Loader {
                    id: homeLoader
                    objectName: "settingsHome"
                    width: page.wide ? 380 : row.width
                    active: page.showHome
                    visible: active
                    sourceComponent: SettingsHome {
                        record: page.record
                        selectedSection: page.wide ? page.shownSection : ""
                        onOpenSection: (id) => page.openSection(id)
                    }
                }
                Loader {
                    id: areaLoader
                    objectName: "settingsSectionArea"
                    x: page.showHome ? 380 + 28 : 0
                    width: Math.min(760, page.showHome ? row.width - 380 - 28 : row.width)
                    active: page.shownSection !== ""
                    visible: active
                    sourceComponent: SettingsSectionArea {
                        shownSection: page.shownSection
                        record: page.record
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
