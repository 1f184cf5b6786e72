import QtQuick
import QuillMark

// A rounded square in a soft accent colour with an icon in its middle; a pure drawing.
Rectangle {
    id: tile

    property int kind: IconKind.None
    property real size: 40
    property color tileColor: Theme.accentSoft
    property color iconColor: Theme.accentInk

    // Halves round away from zero; sizes are never negative here.
    readonly property real iconSize: Math.round(0.46 * size)

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    radius: Math.round(0.28 * size)
    color: tileColor
    Accessible.ignored: true

    Icon {
        objectName: "tileIcon"
        x: (tile.size - size) / 2
        y: (tile.size - size) / 2
        kind: tile.kind
        size: tile.iconSize
        color: tile.iconColor
    }
}
