import QtQuick
import QuillMark

PlaceholderPage {
    title: "Recently Deleted"
}
