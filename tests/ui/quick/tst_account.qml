import QtQuick
import QtTest
import QuillMark

// The Account card built alone from a sign-in record: which blocks exist in each state, what
// each control raises, and that nothing raises while it is disabled.
Item {
    id: root

    width: 800
    height: 900

    property signInState rec
    property int keysReachingParent: 0

    Item {
        id: keyParent
        width: 700
        height: 900
        Keys.onPressed: (event) => { root.keysReachingParent += 1; event.accepted = true }
    }

    Component {
        id: sectionComponent
        AccountSection { width: 640; record: root.rec }
    }

    SignalSpy { id: spy }

    readonly property var blockNames: ["accountDetailLine", "signInRow", "browserSignInPanel",
        "accountPlannerChoice", "plannerStorageChoice", "syncNoteLine", "signInMessageNotice",
        "accountDivider", "signOutRow"]

    TestCase {
        name: "AccountSection"
        when: windowShown

        function cleanup() { Theme.reduceMotion = false }

        function setRecord(fields) {
            const texts = ["accountName", "accountDetail", "signInLabel", "signInError", "returnLink", "syncNote"]
            const flags = ["signedIn", "signingIn", "signInPageOpened", "plannerChoicePending", "plannerOnDevice"]
            for (const t of texts) root.rec[t] = fields[t] ?? ""
            for (const f of flags) root.rec[f] = fields[f] ?? false
        }

        function shownBlocks(section) {
            return root.blockNames.filter(name => findChild(section, name).count === 1)
        }

        function makeSection(fields, parentItem) {
            setRecord(fields)
            const section = createTemporaryObject(sectionComponent, parentItem ?? root)
            verify(section)
            return section
        }

        function test_blocksFollowTheRecord_data() {
            return [
                { tag: "signed out", fields: { accountName: "Not signed in" },
                  shown: ["signInRow"] },
                { tag: "browser sign-in started", fields: { signInPageOpened: true, accountDetail: "d" },
                  shown: ["accountDetailLine", "signInRow", "browserSignInPanel"] },
                { tag: "signed in, planner not chosen",
                  fields: { signedIn: true, plannerChoicePending: true, signInPageOpened: true },
                  shown: ["accountPlannerChoice", "accountDivider", "signOutRow"] },
                { tag: "signed in", fields: { signedIn: true, syncNote: "Synced", signInError: "Oops" },
                  shown: ["plannerStorageChoice", "syncNoteLine", "signInMessageNotice",
                          "accountDivider", "signOutRow"] }
            ]
        }

        function test_blocksFollowTheRecord(data) {
            const section = makeSection(data.fields)
            compare(shownBlocks(section), data.shown)
            // Padding, spacing and block heights add up to the card's height.
            const column = findChild(section, "accountName").parent
            compare(section.implicitHeight, column.implicitHeight + 48)
        }

        function test_signingInFlipsThePageAtOnce() {
            const section = makeSection({ signInPageOpened: true })
            root.rec.signedIn = true
            compare(shownBlocks(section), ["plannerStorageChoice", "accountDivider", "signOutRow"])
            root.rec.signedIn = false
            compare(shownBlocks(section), ["signInRow", "browserSignInPanel"])
        }

        function test_finishSignInFollowsTheFieldAndTheRedemption_data() {
            return [
                { tag: "empty field", link: "", busy: false, enabled: false, label: "Finish sign-in" },
                { tag: "spaces count as text", link: "  ", busy: false, enabled: true, label: "Finish sign-in" },
                { tag: "a link", link: "quillmark-native://auth?ticket=t&state=s", busy: false,
                  enabled: true, label: "Finish sign-in" },
                { tag: "redeeming", link: "quillmark-native://auth", busy: true, enabled: false,
                  label: "Signing in…" }
            ]
        }

        function test_finishSignInFollowsTheFieldAndTheRedemption(data) {
            const section = makeSection({ signInPageOpened: true, returnLink: data.link, signingIn: data.busy },
                                        keyParent)
            const button = findChild(section, "finishSignInButton")
            compare(button.enabled, data.enabled)
            compare(button.label, data.label)
            compare(button.opacity, data.enabled ? 1 : 0.5)
            spy.clear()
            spy.target = section
            spy.signalName = "submitSignInLink"
            mouseClick(button)
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            // The accessibility default action goes through the same activation.
            button.activated()
            compare(spy.count, data.enabled ? 3 : 0)
            // The busy sign-in button is as inert as the finish button.
            compare(findChild(section, "signInButton").enabled, !data.busy)
        }

        function test_theFieldReportsEveryEditButReturnFinishesNothing() {
            const section = makeSection({ signInPageOpened: true })
            const field = findChild(section, "returnUrlField")
            const edits = []
            section.signInLinkEdited.connect(text => edits.push(text))
            spy.clear()
            spy.target = section
            spy.signalName = "submitSignInLink"
            field.field.focusInput()
            keyClick(Qt.Key_Q)
            compare(edits, ["q"])
            // The window keeps the text and hands it back: the button comes alive.
            root.rec.returnLink = "q"
            verify(findChild(section, "finishSignInButton").enabled)
            keyClick(Qt.Key_Return)
            compare(spy.count, 0)
            // A link delivered by the system replaces the field's text.
            root.rec.returnLink = "quillmark-native://auth?ticket=a&state=b"
            compare(field.field.shownText, "quillmark-native://auth?ticket=a&state=b")
        }

        function test_buttonKeys_data() {
            return [
                { tag: "space", key: Qt.Key_Space, raised: 1, passedOn: 0 },
                { tag: "return", key: Qt.Key_Return, raised: 1, passedOn: 0 },
                { tag: "letter", key: Qt.Key_A, raised: 0, passedOn: 1 }
            ]
        }

        function test_buttonKeys(data) {
            const cases = [
                { fields: {}, button: "signInButton", signal: "startBrowserSignIn" },
                { fields: { signedIn: true }, button: "signOutButton", signal: "signOut" }
            ]
            for (const c of cases) {
                const section = makeSection(c.fields, keyParent)
                spy.clear()
                spy.target = section
                spy.signalName = c.signal
                root.keysReachingParent = 0
                findChild(section, c.button).forceActiveFocus()
                keyClick(data.key)
                compare(spy.count, data.raised, c.button)
                compare(root.keysReachingParent, data.passedOn, c.button)
            }
        }

        // A click focuses the button without a ring; Tab back onto it shows its 18 px ring.
        function test_aClickFocusesTheButtonAndTabShowsItsRing() {
            const section = makeSection({ signedIn: true })
            const button = findChild(section, "signOutButton")
            mouseClick(button)
            verify(button.activeFocus)
            const ring = findChild(button, "focusRing")
            verify(ring === null || !ring.visible)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(button.activeFocus)
            verify(findChild(button, "focusRing").visible)
            compare(findChild(button, "focusRing").radius, 18)
        }

        function test_plannerChoiceRaisesWhichPlannerToOpen() {
            const section = makeSection({ signedIn: true, plannerChoicePending: true })
            const chosen = []
            section.openAccountPlanner.connect(bring => chosen.push(bring))
            mouseClick(findChild(section, "openAccountPlannerButton"))
            mouseClick(findChild(section, "bringDevicePlannerButton"))
            compare(chosen, [false, true])
            // The soft pill wears the accent on its label.
            compare(findChild(findChild(section, "bringDevicePlannerButton"), "accentLabel").color,
                    Theme.accentInk)
        }

        function test_storageChoiceShowsOnlyWhatTheWindowStored() {
            const section = makeSection({ signedIn: true, plannerOnDevice: true })
            const options = findChild(section, "storageOptions")
            compare(options.selectedIndex, 1)
            const asked = []
            section.setPlannerOnDevice.connect(deviceOnly => asked.push(deviceOnly))
            options.chosen(0)
            options.chosen(1)
            options.chosen(1)
            compare(asked, [false, true, true])
            // Asking changes nothing until the record does.
            compare(options.selectedIndex, 1)
            root.rec.plannerOnDevice = false
            compare(options.selectedIndex, 0)
        }

        function test_theNoticeKeepsTenPixelsAroundItsText_data() {
            return [
                { tag: "one line", message: "Couldn't save this device choice: disk full" },
                { tag: "several lines", message: "Couldn't switch this planner: this account already has saved work on this device; open it without replacing it, then review an import" }
            ]
        }

        function test_theNoticeKeepsTenPixelsAroundItsText(data) {
            const section = makeSection({ signInError: data.message })
            const notice = findChild(section, "signInMessageNotice").itemAt(0)
            const text = findChild(notice, "errorNoticeText")
            compare(notice.height, Math.ceil(text.implicitHeight) + 20)
            compare(text.width, notice.width - 24)
            compare(text.y, 10 + (notice.height - 20 - text.height) / 2)
            root.rec.signInError = ""
            compare(findChild(section, "signInMessageNotice").count, 0)
        }

        function test_theSectionFadesInEvenWithReducedMotion_data() {
            return [ { tag: "full motion", reduce: false }, { tag: "reduced motion", reduce: true } ]
        }

        function test_theSectionFadesInEvenWithReducedMotion(data) {
            Theme.reduceMotion = data.reduce
            const section = makeSection({})
            verify(section.opacity < 1)
            tryCompare(section, "opacity", 1, 20000)
        }
    }
}
