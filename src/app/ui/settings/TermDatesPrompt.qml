import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Semester dates"
}
