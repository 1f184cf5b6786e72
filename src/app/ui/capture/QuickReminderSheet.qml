import QtQuick
import QuillMark

SheetFrame {
    title: "Quick reminder"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()
}
