import QtQuick
import QuillMark

// The Appearance section: the theme, the app colour and how far Today looks ahead, each a row
// of options. A choice is only asked for; the chosen mark moves when the saved profile comes
// back in the settings record.
SettingsCardFrame {
    id: section

    readonly property signInState record: MainWindow.signInState

    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: Math.max(0, section.width - 48)
        spacing: 14

        SectionLabel { text: "THEME" }
        SegmentedChoice {
            objectName: "themeChoice"
            width: column.width
            label: "Theme"
            options: [
                { label: "Light", fill: Theme.paper, ink: Theme.inkBrown },
                { label: "Dark", fill: Theme.nearBlack, ink: Theme.white }
            ]
            selectedIndex: section.record.dark ? 1 : 0
            onChosen: (index) => MainWindow.setDarkTheme(index === 1)
        }
        FieldHint {
            width: column.width
            text: "Dark is true black: easy on the eyes for late-night planning."
        }
        Item { width: 1; height: 4 }
        SectionLabel { text: "APP COLOUR" }
        SegmentedChoice {
            objectName: "accentChoice"
            width: column.width
            label: "App colour"
            options: [
                { label: "Baby Pink", fill: Theme.pinkBrand, ink: Theme.charcoal },
                { label: "Ocean", fill: Theme.oceanDeep, ink: Theme.white }
            ]
            selectedIndex: section.record.accent ? 1 : 0
            onChosen: (index) => MainWindow.setAccent(index === 1)
        }
        FieldHint {
            width: column.width
            text: "Reskins the whole app, here and on your other devices."
        }
        Item { width: 1; height: 4 }
        SectionLabel { text: "TODAY LOOKS AHEAD" }
        SegmentedChoice {
            objectName: "daysChoice"
            width: column.width
            label: "Today looks ahead"
            options: [
                { label: "3 days", fill: Theme.inset, ink: Theme.ink },
                { label: "4 days", fill: Theme.inset, ink: Theme.ink }
            ]
            selectedIndex: section.record.attentionDays === 4 ? 1 : 0
            onChosen: (index) => MainWindow.setAttentionDays(index === 1 ? 4 : 3)
        }
        FieldHint {
            width: column.width
            text: "How far ahead Today looks for work due soon."
        }
    }
}
