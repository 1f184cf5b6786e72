import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Study this note"
}
