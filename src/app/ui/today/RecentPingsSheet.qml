import QtQuick
import QuillMark

PlaceholderSheet {
    title: "Recent pings"
}
