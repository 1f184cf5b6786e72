import QtQuick
import QuillMark

SheetFrame {
    title: "Tidy this note"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()
}
