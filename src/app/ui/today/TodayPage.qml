import QtQuick
import QuillMark

PlaceholderPage {
    title: "Today"
}
