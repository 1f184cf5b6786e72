import QtQuick
import QuillMark

PlaceholderPage {
    title: "Settings"
}
