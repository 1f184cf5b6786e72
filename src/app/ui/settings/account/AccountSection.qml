import QtQuick
import QuillMark

// The Account card of the settings page: who is signed in, the browser sign-in with its pasted
// return link, the choice of planner after signing in, where the planner is kept, the sync note,
// the last message and "Sign out". It only reads the window's sign-in record and raises the six
// account actions; a block whose condition is false is not built and takes no room.
Item {
    id: section

    required property signInState record

    signal startBrowserSignIn()
    signal signInLinkEdited(string text)
    signal submitSignInLink()
    signal openAccountPlanner(bool bringDevicePlanner)
    signal setPlannerOnDevice(bool deviceOnly)
    signal signOut()

    readonly property string accountDetail: record.accountDetail
    readonly property real contentWidth: Math.max(0, width - 48)
    property bool shown: false

    implicitHeight: column.implicitHeight + 48
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: Theme.reduceMotion ? 120 : 180
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }
    Component.onCompleted: shown = true

    DropShadow {
        target: card
        offsetY: 12
        blur: 32
        radius: 24
        color: Theme.hairline
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 24
        color: Theme.glass
        border.width: 1
        border.color: Theme.highlight
        Accessible.ignored: true
    }

    Column {
        id: column
        x: 24
        y: 24
        width: section.contentWidth
        spacing: 14

        AccountHeading {
            width: column.width
        }
        Loader {
            objectName: "accountDetailLine"
            width: column.width
            active: section.record.accountDetail !== ""
            visible: active
            sourceComponent: AccountDetailLine {
                text: section.accountDetail
            }
        }
        Text {
            objectName: "accountName"
            width: column.width
            text: section.record.accountName
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.pointSize: Theme.points(17)
            font.weight: 650
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Loader {
            objectName: "signInRow"
            width: column.width
            active: !section.record.signedIn
            visible: active
            sourceComponent: SignInButton {
                label: section.record.signInLabel
                busy: section.record.signingIn
                onClicked: section.startBrowserSignIn()
            }
        }
        Loader {
            objectName: "browserSignInPanel"
            width: column.width
            active: section.record.signInPageOpened && !section.record.signedIn
            visible: active
            sourceComponent: BrowserSignInPanel {
                returnUrl: section.record.returnLink
                busy: section.record.signingIn
                onReturnUrlEdited: (text) => section.signInLinkEdited(text)
                onFinishClicked: section.submitSignInLink()
            }
        }
        Loader {
            objectName: "accountPlannerChoice"
            width: column.width
            active: section.record.plannerChoicePending
            visible: active
            sourceComponent: AccountPlannerChoice {
                onChosen: (bring) => section.openAccountPlanner(bring)
            }
        }
        Loader {
            objectName: "plannerStorageChoice"
            width: column.width
            active: section.record.signedIn && !section.record.plannerChoicePending
            visible: active
            sourceComponent: PlannerStorageChoice {
                onDevice: section.record.plannerOnDevice
                onChosen: (deviceOnly) => section.setPlannerOnDevice(deviceOnly)
            }
        }
        Loader {
            objectName: "syncNoteLine"
            width: column.width
            active: section.record.syncNote !== ""
            visible: active
            sourceComponent: SyncNoteLine {
                text: section.record.syncNote
            }
        }
        Loader {
            objectName: "signInMessageNotice"
            width: column.width
            active: section.record.signInError !== ""
            visible: active
            sourceComponent: SignInMessageNotice {
                message: section.record.signInError
            }
        }
        Loader {
            objectName: "accountDivider"
            width: column.width
            active: section.record.signedIn
            visible: active
            sourceComponent: AccountDivider {}
        }
        Loader {
            objectName: "signOutRow"
            width: column.width
            active: section.record.signedIn
            visible: active
            sourceComponent: SignOutRow {
                onClicked: section.signOut()
            }
        }
    }
}
