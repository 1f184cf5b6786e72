import QtQuick
import QuillMark

// One pill of a segmented choice: its check mark, label and selection outline. A click focuses
// it and activates it; the hover shows the outline faintly instead of a tint.
Pressable {
    id: cell

    property string choiceLabel
    property string label
    property color fill: Theme.inset
    property color ink: Theme.ink
    property bool selected: false

    // Label width plus padding, check mark, spacer and gaps; never under 96 px.
    readonly property real preferredWidth: Math.max(96, labelText.implicitWidth + 64)

    height: Theme.controlHeight
    radius: Theme.radiusPill
    bodyColor: fill
    borderColor: Theme.line
    borderWidth: 1
    // A checkable button, as the forms' chips are: a screen reader says whether it is the one
    // chosen.
    Accessible.name: choiceLabel + ": " + label
    Accessible.checkable: true
    Accessible.checked: selected

    ChosenOutline {
        objectName: "selectionOutline"
        radius: 26
        opacity: cell.selected ? 1 : (cell.hovered ? 0.35 : 0)
    }

    Row {
        x: 12
        width: cell.width - 24
        height: cell.height
        spacing: 6

        Icon {
            objectName: "checkMark"
            y: 15
            kind: IconKind.Check
            size: 14
            color: cell.ink
            opacity: cell.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.reduceMotion ? 0 : 150 } }
        }
        Text {
            id: labelText
            objectName: "optionLabel"
            width: Math.max(0, cell.width - 24 - 40)
            height: cell.height
            text: cell.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: cell.ink
            font.pixelSize: Theme.typeLabel
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            width: 14
            height: 14
        }
    }
}
