import QtQuick
import QuillMark

// Whether this device's planner syncs or stays here. The choice shows what the window last
// stored; picking an option only asks for it.
Column {
    id: block

    property bool plannerOnDevice: false

    signal chosen(bool deviceOnly)

    spacing: 12

    SectionLabel {
        width: block.width
        text: "PLANNER STORAGE ON THIS DEVICE"
    }
    SegmentedChoice {
        objectName: "storageOptions"
        width: block.width
        label: "Planner storage"
        options: [
            { label: "Sync across devices", fill: Theme.inset, ink: Theme.ink },
            { label: "This device only", fill: Theme.inset, ink: Theme.ink }
        ]
        selectedIndex: block.plannerOnDevice ? 1 : 0
        onChosen: (index) => block.chosen(index === 1)
    }
}
