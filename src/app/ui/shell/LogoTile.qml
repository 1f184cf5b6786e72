import QtQuick
import QuillMark

// The brand row's tile: the accent gradient with the white bell and a soft accent shadow.
Item {
    width: 36
    height: 36
    Accessible.ignored: true

    DropShadow {
        target: tile
        offsetY: 6
        blur: 14
        radius: 11
        color: Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.3)
    }
    GradientBox {
        id: tile
        width: 36
        height: 36
        radius: 11
        angle: 135
        startColor: Theme.brandLight
        endColor: Theme.brandDeep

        BrandGlyph {
            x: 9
            y: 9
            width: 18
            height: 18
            color: Theme.white
        }
    }
}
