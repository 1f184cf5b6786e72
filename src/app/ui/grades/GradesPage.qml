import QtQuick
import QuillMark

PlaceholderPage {
    title: "Grades"
}
