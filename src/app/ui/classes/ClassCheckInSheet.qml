import QtQuick
import QuillMark

SheetFrame {
    title: "Class check-in"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()
}
