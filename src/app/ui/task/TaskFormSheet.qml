import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Add task"
}
