import QtQuick
import QtTest
import QuillMark

// The settings list built alone from a settings record: every card, tile and row opens its id,
// only the open section shows as selected, and the term panel's bar and "Set dates" pill.
Item {
    id: root

    width: 1000
    height: 1200

    property signInState rec

    Component {
        id: homeComponent
        SettingsHome { width: 380; record: root.rec }
    }
    Component {
        id: panelComponent
        TermProgressPanel { width: 300; height: 80 }
    }

    SignalSpy { id: spy }

    TestCase {
        name: "SettingsHome"
        when: windowShown

        function init() { Theme.reduceMotion = true }
        function cleanup() { Theme.reduceMotion = false }

        function makeHome(props) {
            root.rec.version = "0.2.3"
            root.rec.gpaTileValue = "3.71"
            root.rec.gpaTileCaption = "This term's GPA"
            const home = createTemporaryObject(homeComponent, root, props)
            verify(home)
            spy.clear()
            spy.target = home
            spy.signalName = "openSection"
            return home
        }

        function test_everyEntryOpensItsId_data() {
            return [
                { tag: "profile card", name: "profileCard", id: "account" },
                { tag: "grades tile", name: "sectionTile_grades", id: "grades" },
                { tag: "term tile", name: "sectionTile_semester", id: "semester" },
                { tag: "appearance tile", name: "sectionTile_appearance", id: "appearance" },
                { tag: "reminders tile", name: "sectionTile_reminders", id: "reminders" },
                { tag: "data row", name: "dataRow", id: "data" },
                { tag: "import row", name: "importRow", id: "import" },
                { tag: "trash row", name: "trashRow", id: "trash" },
                { tag: "about row", name: "aboutRow", id: "about" }
            ]
        }

        function test_everyEntryOpensItsId(data) {
            for (const wide of [false, true]) {
                const home = makeHome({ wide: wide })
                const entry = findChild(home, data.name)
                verify(entry, data.name)
                mouseClick(entry)
                compare(spy.count, 1)
                compare(spy.signalArguments[0][0], data.id)
                verify(entry.activeFocus)
                keyClick(Qt.Key_Space)
                compare(spy.count, 2)
                keyClick(Qt.Key_Tab)
                compare(spy.count, 2)
            }
        }

        function test_onlyTheShownSectionIsSelected() {
            const home = makeHome({ wide: true, selectedSection: "data" })
            verify(findChild(home, "dataRow").selected)
            verify(!findChild(home, "importRow").selected)
            verify(!findChild(home, "trashRow").selected)
            home.selectedSection = "trash"
            verify(!findChild(home, "trashRow").selected)
            verify(!findChild(home, "dataRow").selected)
        }

        function test_tilesStandTwoByTwoBesideASectionAndInOneRowAlone() {
            const home = makeHome({ wide: true })
            const first = findChild(home, "sectionTile_grades")
            const third = findChild(home, "sectionTile_appearance")
            verify(third.mapToItem(home, 0, 0).y > first.mapToItem(home, 0, 0).y)
            home.wide = false
            home.width = 900
            compare(third.mapToItem(home, 0, 0).y, first.mapToItem(home, 0, 0).y)
            verify(findChild(home, "sectionTile_reminders").mapToItem(home, 0, 0).x > 600)
        }

        function test_theAboutRowShowsTheVersionOnlyWhenThereIsOne() {
            const home = makeHome({})
            const trailing = findChild(findChild(home, "aboutRow"), "rowTrailing")
            verify(trailing.visible)
            compare(trailing.text, "0.2.3")
            root.rec.version = ""
            verify(!trailing.visible)
        }

        // A new planner's line reads whole beside the term panel and in the narrow column.
        function test_theHeroLineShowsWhole_data() {
            return [
                { tag: "beside a section", wide: true, width: 380 },
                { tag: "the home alone", wide: false, width: 840 },
                { tag: "the home alone, narrow", wide: false, width: 700 }
            ]
        }

        function test_theHeroLineShowsWhole(data) {
            root.rec.heroLine = "Saved on this device \u00b7 No classes yet"
            root.rec.heroTermTitle = "Set your term dates"
            const home = makeHome({ wide: data.wide, width: data.width })
            const line = findChild(home, "profileHeroLine")
            verify(line)
            verify(line.visible)
            verify(!line.truncated, line.text + " cut at " + line.width)
            const card = findChild(home, "profileCard")
            const bottom = line.mapToItem(card, 0, line.height).y
            verify(bottom <= card.height, "the line ends at " + bottom + " of " + card.height)
        }

        function test_theBarFillIsKeptWithinTheTrack_data() {
            return [
                { tag: "half", progress: 0.5, width: 150 },
                { tag: "past the end", progress: 1.4, width: 300 },
                { tag: "before the start", progress: -0.2, width: 0 }
            ]
        }

        function test_theBarFillIsKeptWithinTheTrack(data) {
            const panel = createTemporaryObject(panelComponent, root,
                                                { hasProgress: true, progress: data.progress })
            const fill = findChild(panel, "termProgressFill")
            compare(fill.width, 0)
            panel.revealed = true
            compare(fill.width, data.width)
        }

        function test_withoutDatesThePillAsksForThem() {
            const panel = createTemporaryObject(panelComponent, root,
                                                { hasProgress: false, labelText: "Set your term dates" })
            compare(findChild(panel, "termProgressBar").count, 0)
            const pill = findChild(panel, "setDatesButton").itemAt(0)
            verify(pill)
            spy.clear()
            spy.target = panel
            spy.signalName = "setDates"
            mouseClick(pill)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_A)
            compare(spy.count, 2)
        }
    }
}
