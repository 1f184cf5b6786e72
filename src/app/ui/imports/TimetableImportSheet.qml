import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Paste your timetable"
}
