import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Task"
}
