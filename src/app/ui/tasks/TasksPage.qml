import QtQuick
import QuillMark

PlaceholderPage {
    title: "Tasks"
}
