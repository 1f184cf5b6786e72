import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Quick reminder"
}
