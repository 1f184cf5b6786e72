import QtQuick
import QtQuick.Layouts
import QuillMark

// Every shared widget once, for pictures in each appearance and accent and for the
// accessibility table. A test aid: the program never loads it.
Rectangle {
    id: gallery

    property bool dark: false
    property bool ocean: false
    property int chosenIndex: -1
    property int activations: 0
    property string fieldText: "Sci 204"
    property string areaText: "Small steps every day.\nDone is better than perfect."

    onDarkChanged: Theme.dark = dark
    onOceanChanged: Theme.ocean = ocean
    // Pictures are taken at once: no colour is caught half-way through its fade.
    Component.onCompleted: Theme.reduceMotion = true

    width: 1000
    height: 1100
    color: Theme.canvas

    Column {
        x: 32
        y: 28
        width: gallery.width - 64
        spacing: 22

        Row {
            spacing: 14
            PushButton { text: "Start studying"; icon: IconKind.Stopwatch; onActivated: gallery.activations += 1 }
            PushButton { text: "Save quotes"; height: 40; primary: true }
            PushButton { text: "Later"; description: "Show the next task" }
            PushButton { text: "Delete"; fill: Theme.dangerSoft; ink: Theme.dangerInk; icon: IconKind.Trash }
            ChoiceChip { text: "Lecture"; selected: true }
            ChoiceChip { text: "Lab" }
            LinkButton { text: "See tasks"; anchors.verticalCenter: parent.verticalCenter }
        }

        Flow {
            width: parent.width
            spacing: 10
            Repeater {
                model: 39
                Icon { required property int index; kind: index; size: 20 }
            }
        }

        Row {
            spacing: 14
            ChoiceChip { text: "Remove"; checkable: false }
            PushButton { text: "Add selected meetings"; height: 40; enabled: false; fill: Theme.accent; ink: Theme.onAccent }
        }

        Row {
            spacing: 18
            IconTile { kind: IconKind.Calendar }
            IconTile { kind: IconKind.Download; size: 68 }
            IconTile { kind: IconKind.None }
        }

        Row {
            spacing: 14
            Repeater {
                model: [0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 9]
                ClassBadge {
                    required property int modelData
                    colorIndex: modelData
                    text: modelData === 3 ? "CHEM" : "BIO"
                    size: modelData === 4 ? 63 : 64
                }
            }
        }

        Row {
            spacing: 24
            LabeledField {
                width: 260
                label: "Room (optional)"
                placeholderText: "Sci 204"
                text: gallery.fieldText
                onEdited: (text) => gallery.fieldText = text
            }
            LabeledField {
                width: 260
                label: "Classes start"
                placeholderText: "YYYY-MM-DD"
                showDot: true
                dotColor: Theme.classColor(3, Theme.dark)
            }
            TextField {
                width: 220
                anchors.bottom: parent.bottom
                label: "Repeat until"
                placeholderText: "Disabled field"
                enabled: false
            }
        }

        Row {
            spacing: 24
            TextArea {
                width: 420
                height: 110
                label: "Your quotes"
                placeholderText: "One per line"
                text: gallery.areaText
            }
            Column {
                spacing: 14
                ViewModeSwitch { label: "Task layout"; widgetsSelected: false }
                ViewModeSwitch { label: "Notes layout"; widgetsSelected: true; otherLabel: "Covers"; otherIcon: IconKind.Book }
            }
        }

        SegmentedChoice {
            width: 560
            label: "Show"
            options: [
                { label: "Open", fill: Theme.inset, ink: Theme.ink },
                { label: "Completed", fill: Theme.inset, ink: Theme.ink }
            ]
            selectedIndex: gallery.chosenIndex
            onChosen: (index) => gallery.chosenIndex = index
        }
        SegmentedChoice {
            width: 560
            label: "App colour"
            options: [
                { label: "Baby Pink", fill: Theme.pinkBrand, ink: Theme.charcoal },
                { label: "Ocean", fill: Theme.oceanDeep, ink: Theme.white }
            ]
            selectedIndex: gallery.ocean ? 1 : 0
        }

        Row {
            spacing: 24
            Column {
                spacing: 10
                width: 300
                SectionLabel { text: "TODAY LOOKS AHEAD" }
                KickerLabel { text: "UP FIRST"; markColor: Theme.accent; textColor: Theme.accentInk }
                InfoRow { width: 300; caption: "Room"; value: "Sci 204" }
                Divider { width: 300 }
                ToggleRow { width: 300; text: "Pre-class reminder"; checked: true }
                ToggleRow { width: 300; text: "Archived" }
            }
            Column {
                spacing: 12
                width: 380
                SheetHeader { width: 380; title: "Add grade" }
                QuotesCard {
                    width: 380
                    quote: "The secret of getting ahead is getting started."
                    detail: "From your quotes"
                }
                QuotesEditor {
                    width: 380
                    label: "Your quotes"
                    text: "Start where you are."
                    saveText: "Save quotes"
                    cancelText: "Cancel"
                }
            }
            Item {
                width: 200
                height: 150
                Text { text: "Behind the scrim"; color: Theme.ink; Accessible.ignored: true }
                ModalScrim { anchors.fill: parent }
                Tooltip { x: 20; y: 60; width: implicitWidth; height: implicitHeight; text: "Close" }
            }
        }
    }
}
