import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Import a handout"
}
