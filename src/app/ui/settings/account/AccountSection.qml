pragma ComponentBehavior: Bound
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
        radius: Theme.radiusCard
        color: Theme.hairline
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: Theme.radiusCard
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
        Repeater {
            objectName: "accountDetailLine"
            model: (section.record.accountDetail !== "") ? 1 : 0
            delegate: AccountDetailLine {
                width: column.width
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
        Repeater {
            objectName: "signInRow"
            model: section.record.signedIn ? 0 : 1
            delegate: SignInButton {
                width: column.width
                label: section.record.signInLabel
                busy: section.record.signingIn
                onClicked: section.startBrowserSignIn()
            }
        }
        Repeater {
            objectName: "browserSignInPanel"
            model: (section.record.signInPageOpened && !section.record.signedIn) ? 1 : 0
            delegate: BrowserSignInPanel {
                width: column.width
                returnUrl: section.record.returnLink
                busy: section.record.signingIn
                onReturnUrlEdited: (text) => section.signInLinkEdited(text)
                onFinishClicked: section.submitSignInLink()
            }
        }
        Repeater {
            objectName: "accountPlannerChoice"
            model: section.record.plannerChoicePending ? 1 : 0
            delegate: AccountPlannerChoice {
                width: column.width
                onChosen: (bring) => section.openAccountPlanner(bring)
            }
        }
        Repeater {
            objectName: "plannerStorageChoice"
            model: (section.record.signedIn && !section.record.plannerChoicePending) ? 1 : 0
            delegate: PlannerStorageChoice {
                width: column.width
                plannerOnDevice: section.record.plannerOnDevice
                onChosen: (deviceOnly) => section.setPlannerOnDevice(deviceOnly)
            }
        }
        Repeater {
            objectName: "syncNoteLine"
            model: (section.record.syncNote !== "") ? 1 : 0
            delegate: SyncNoteLine {
                width: column.width
                text: section.record.syncNote
            }
        }
        Repeater {
            objectName: "signInMessageNotice"
            model: (section.record.signInError !== "") ? 1 : 0
            delegate: ErrorNotice {
                width: column.width
                message: section.record.signInError
                occasion: section.record.signInErrorCount
            }
        }
        Repeater {
            objectName: "accountDivider"
            model: section.record.signedIn ? 1 : 0
            delegate: AccountDivider {
                width: column.width
            }
        }
        Repeater {
            objectName: "signOutRow"
            model: section.record.signedIn ? 1 : 0
            delegate: SignOutRow {
                width: column.width
                onClicked: section.signOut()
            }
        }
    }
}
