import QtQuick
import QuillMark

// Quick add: a dimmed window and, centred on it, the card in which one typed line becomes a
// task or a note. Everything shown comes from CaptureActions.capturePanel; every action leaves
// as a CaptureActions callback, a HandoutActions callback or a window request.
SheetFrame {
    id: sheet

    readonly property capturePanel panel: CaptureActions.capturePanel

    signal addInstead(string id)

    function focusInput() {
        typedLine.focusInput()
    }

    title: "Quick add"
    maxWidth: 640
    // The body scrolls on its own; it grows with its content until H - 396.
    scrolls: false
    clipsBody: false
    bodyPreferredHeight: Math.max(120, Math.min(body.rowsHeight, height - 396))
    bodyMinimumHeight: 120
    onCloseRequested: MainWindow.closeSheet()
    onEntering: focusInput()
    onAddInstead: (id) => {
        if (id === "import") {
            MainWindow.goToPage(PageId.Settings)
            MainWindow.settingsSection = "import"
        } else {
            MainWindow.openNewEntry(id)
        }
    }

    above: TypedLineBox {
        id: typedLine
        width: sheet.innerWidth
        panel: sheet.panel
        onTextEdited: (text) => CaptureActions.captureTextEdited(text)
        onReturnPressed: CaptureActions.captureReturnPressed()
    }

    QuickAddBody {
        id: body
        laneWidth: sheet.fullWidth
        laneHeight: sheet.bodyHeight
        panel: sheet.panel
        onChooseOption: (field, option) => CaptureActions.captureChooseOption(field, option)
        onKeepField: (field) => CaptureActions.captureAcceptField(field)
        onDropField: (field) => CaptureActions.captureFieldAction(field)
        onChooseKind: (key) => CaptureActions.captureChooseKind(key)
        onChooseClass: (key) => CaptureActions.captureChooseClass(key)
        onSetDay: (text) => CaptureActions.captureSetDay(text)
        onSetTime: (text) => CaptureActions.captureSetTime(text)
        onKeyboardLeft: sheet.takeFocus()
    }

    below: [
        ErrorNotice {
            width: sheet.innerWidth
            message: sheet.panel.error
            occasion: sheet.panel.errorCount
        },
        Rectangle {
            width: sheet.innerWidth
            height: 1
            color: Theme.line
            Accessible.ignored: true
        },
        AlternativesRow {
            width: sheet.innerWidth
            onAddInstead: (id) => sheet.addInstead(id)
            onHandout: HandoutActions.handoutOpen()
        },
        QuickAddFooter {
            width: sheet.innerWidth
            panel: sheet.panel
            onCancel: MainWindow.closeSheet()
            onCommit: CaptureActions.captureCommit()
        }
    ]
}
