import QtQuick
import QtQuick.Layouts
import QuillMark

// Quick add: a dimmed window and, centred on it, the card in which one typed line becomes a
// task or a note. Everything shown comes from CaptureActions.capturePanel; every action leaves
// as a CaptureActions callback, a HandoutActions callback or a window request.
Item {
    id: sheet

    readonly property capturePanel panel: CaptureActions.capturePanel
    // Set once by the sheet host right after the sheet is built; starts the entrance.
    property bool entered: false
    // The card's width: the window less 24 px a side, at most 640 px.
    readonly property real cardWidth: Math.min(width - 48, 640)

    // The scrim, the header's close button and Cancel all leave the same way.
    signal close()
    signal addInstead(string id)

    function focusInput() {
        typedLine.focusInput()
    }

    onClose: MainWindow.closeSheet()
    onAddInstead: (id) => {
        if (id === "import") {
            MainWindow.goToPage(PageId.Settings)
            MainWindow.settingsSection = "import"
        } else {
            MainWindow.openNewEntry(id)
        }
    }

    ModalScrim {
        anchors.fill: parent
        opacity: sheet.entered ? 1 : 0
        onClicked: sheet.close()
        Behavior on opacity {
            NumberAnimation { duration: 160; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    DropShadow {
        target: card
        offsetY: 12
        opacity: card.opacity
    }

    Rectangle {
        id: card
        objectName: "quickAddCard"
        width: sheet.cardWidth
        height: Math.min(column.implicitHeight + 56, sheet.height - 48)
        x: (sheet.width - width) / 2
        y: (sheet.height - height) / 2 + (sheet.entered || Theme.reduceMotion ? 0 : 28)
        radius: 24
        color: Theme.card
        border.width: 1
        border.color: Theme.line
        opacity: sheet.entered ? 1 : 0
        Accessible.ignored: true
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.reduceMotion ? 120 : 170
                easing.type: Easing.Bezier
                easing.bezierCurve: [0, 0, 0.58, 1, 1, 1]
            }
        }
        Behavior on y {
            NumberAnimation { duration: 340; easing.type: Easing.Bezier; easing.bezierCurve: [0.22, 1.25, 0.36, 1, 1, 1] }
        }

        // Clicks on the card that no region takes stop here, never reaching the scrim.
        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
        }

        ColumnLayout {
            id: column
            objectName: "quickAddColumn"
            x: 28
            y: 28
            width: parent.width - 56
            height: parent.height - 56
            spacing: 18

            SheetHeader {
                objectName: "quickAddHeader"
                title: "Quick add"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                onCloseActivated: sheet.close()
            }
            TypedLineBox {
                id: typedLine
                Layout.fillWidth: true
                panel: sheet.panel
                onTextEdited: (text) => CaptureActions.captureTextEdited(text)
                onReturnPressed: CaptureActions.captureReturnPressed()
            }
            QuickAddBody {
                id: body
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 120
                // The body grows with its content until H - 396, then scrolls.
                Layout.preferredHeight: Math.max(120, Math.min(contentHeight, sheet.height - 396))
                panel: sheet.panel
                onChooseOption: (field, option) => CaptureActions.captureChooseOption(field, option)
                onKeepField: (field) => CaptureActions.captureAcceptField(field)
                onDropField: (field) => CaptureActions.captureFieldAction(field)
                onChooseKind: (key) => CaptureActions.captureChooseKind(key)
                onChooseClass: (key) => CaptureActions.captureChooseClass(key)
                onSetDay: (text) => CaptureActions.captureSetDay(text)
                onSetTime: (text) => CaptureActions.captureSetTime(text)
            }
            ErrorNotice {
                Layout.fillWidth: true
                visible: text.length > 0
                text: sheet.panel.error
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.line
                Accessible.ignored: true
            }
            AlternativesRow {
                Layout.fillWidth: true
                onAddInstead: (id) => sheet.addInstead(id)
                onHandout: HandoutActions.handoutOpen()
            }
            QuickAddFooter {
                Layout.fillWidth: true
                panel: sheet.panel
                onCancel: sheet.close()
                onCommit: CaptureActions.captureCommit()
            }
        }
    }
}
