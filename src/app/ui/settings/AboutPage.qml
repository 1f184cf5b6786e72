import QtQuick
import QuillMark

PlaceholderPage {
    title: "About"
}
