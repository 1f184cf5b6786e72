import QtQuick
import QuillMark

PlaceholderPage {
    title: "Week"
}
