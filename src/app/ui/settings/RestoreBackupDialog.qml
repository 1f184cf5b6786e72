import QtQuick
import QuillMark

SheetFrame {
    title: "Restore from backup"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()
}
