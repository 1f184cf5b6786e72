import QtQuick
import QuillMark

PlaceholderPage {
    title: "Notes"
}
