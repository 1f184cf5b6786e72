import QtQuick
import QuillMark

// The running session filling the window: the round line, the task, a large clock, the bar of
// this block, and Pause/Resume with Exit.
Rectangle {
    id: modeView

    required property focusView view

    signal toggle()
    signal exit()

    color: Theme.canvas
    Accessible.role: Accessible.Grouping
    Accessible.name: "Focus mode: " + modeView.view.title
    Accessible.ignored: !visible

    // The keyboard goes to the view's first button's scope without arming it.
    function takeFocus() { buttons.forceActiveFocus(Qt.OtherFocusReason) }

    // Clicks on the backdrop reach nothing underneath.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
    }

    Column {
        width: modeView.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 14

        FocusCaption {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: modeView.view.roundLine
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: modeView.view.title
            color: Theme.muted
            font.pixelSize: 15
            font.weight: 500
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: modeView.view.clock
            color: modeView.view.onBreak ? Theme.success : Theme.accentInk
            font.pixelSize: 72
            font.weight: 600
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Item {
            width: parent.width
            height: 32
            ShareBar {
                x: Math.max(modeView.width - 260, 0) / 2
                y: 10
                width: 260
                height: 4
                share: modeView.view.progress
                color: Theme.track
                fillColor: modeView.view.onBreak ? Theme.okInk : Theme.brandStrong
                Accessible.name: "This block"
                Accessible.ignored: !visible
            }
        }
        FocusScope {
            id: buttons
            width: parent.width
            height: Theme.controlHeight
            // The card under the view is hidden: Tab goes round the view's two buttons.
            Keys.onTabPressed: (event) => {
                (pauseButton.activeFocus ? exitButton : pauseButton).forceActiveFocus(Qt.TabFocusReason)
                event.accepted = true
            }
            Keys.onBacktabPressed: (event) => {
                (exitButton.activeFocus ? pauseButton : exitButton).forceActiveFocus(Qt.BacktabFocusReason)
                event.accepted = true
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                // The view lies after the sheet's own Tab chain: each button's Tab goes to the
                // other before the chain would carry it out behind the view.
                FocusPillButton {
                    id: pauseButton
                    text: modeView.view.toggleText
                    KeyNavigation.tab: exitButton
                    KeyNavigation.backtab: exitButton
                    onActivated: modeView.toggle()
                }
                FocusPillButton {
                    id: exitButton
                    primary: true
                    text: "Exit"
                    description: "Exit focus mode"
                    KeyNavigation.tab: pauseButton
                    KeyNavigation.backtab: pauseButton
                    onActivated: modeView.exit()
                }
            }
        }
    }
}
