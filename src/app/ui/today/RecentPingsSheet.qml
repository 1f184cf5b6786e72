import QtQuick
import QuillMark

SheetFrame {
    title: "Recent pings"
    maxWidth: 440
    bodySpacing: 12
    onCloseRequested: MainWindow.closeSheet()
}
