import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Restore from backup"
}
