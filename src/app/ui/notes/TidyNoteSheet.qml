import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Tidy this note"
}
