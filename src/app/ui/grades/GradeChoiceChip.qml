import QtQuick
import QuillMark

// A letter or kind to choose on the Grades screens (the grade form's kinds, the goals of a
// class): selected, the solid accent with a white label; unselected, `restColor`, lightened to
// the track while hovered, with a faint edge in the dark appearance only. The fill changes over
// 150 ms.
ChoiceChip {
    id: chip

    property color restColor: Theme.inset

    bodyColor: selected ? Theme.brandStrong : hovered ? Theme.track : restColor
    borderColor: Theme.highlight
    borderWidth: !selected && Theme.dark ? 1 : 0

    Behavior on bodyColor {
        ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
    }
}
