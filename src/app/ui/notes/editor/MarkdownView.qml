import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// A note rendered: one row per rendered block, 6 px apart, scrolling; while there is no row, the
// hint on how to start writing. Only the rows in view exist, so a long note scrolls smoothly.
// Rows are laid out across the view, or across the least width that a row made so far (or the
// host's `leastWidth`) needs, and then the view scrolls sideways too.
ListView {
    id: view

    // ReaderBlock rows.
    property var rows: null
    // Whether checklist items may be ticked here (not in the tidy comparison).
    property bool tickable: true
    // The space around the rows.
    property real inset: 28
    // The narrowest the host's own parts above the rows can be, without the inset.
    property real leastWidth: 0
    readonly property real laidWidth: Math.max(width, widestRow + 2 * inset, leastWidth + 2 * inset)
    // The least width of the widest row made, measured once rows are made, go or change theirs:
    // a binding that read the list's items would run again as they are laid out anew.
    property real widestRow: 0
    // Where the view is a stop of its own for Tab (to scroll by keyboard) beside others like it,
    // what a screen reader calls it; without one the view itself is not exposed.
    property string accessibleName

    signal linkClicked(string url)
    signal toggleCheck(int line)

    function remeasure() {
        // Qt.callLater is a method, which the linter cannot tell.
        // qmllint disable type
        Qt.callLater(view.measureRows)
        // qmllint enable type
    }
    function measureRows() {
        let most = 0
        const made = view.contentItem.children
        for (let i = 0; i < made.length; ++i) {
            if (made[i].leastWidth !== undefined)
                most = Math.max(most, made[i].leastWidth)
        }
        view.widestRow = most
    }

    model: rows
    contentWidth: laidWidth
    flickableDirection: Flickable.AutoFlickIfNeeded
    spacing: 6
    topMargin: inset
    bottomMargin: inset
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: false
    activeFocusOnTab: true
    keyNavigationEnabled: false
    // No row is current: the view itself keeps the keyboard when Tab lands on it, which a screen
    // reader hears (a row holding it is no element of the tree and says nothing).
    currentIndex: -1
    Accessible.ignored: view.accessibleName === ""
    Accessible.role: Accessible.Pane
    Accessible.name: view.accessibleName
    QQC.ScrollBar.vertical: QQC.ScrollBar {}
    // Only while there is something to the side: otherwise no screen reader hears of it.
    QQC.ScrollBar.horizontal: QQC.ScrollBar {
        visible: view.laidWidth > view.width
        Accessible.ignored: !visible
    }

    // A checklist item reached by Tab below or above the view scrolls into it.
    RevealFocus { flickable: view }
    // Shift+Tab from the first link or box inside comes back to the view, as Tab went.
    TabScopeStop { scope: view }

    Keys.onLeftPressed: view.contentX = Math.max(view.originX, view.contentX - 40)
    Keys.onRightPressed: view.contentX = Math.max(view.originX, Math.min(view.contentX + 40,
                                                                         view.originX + view.contentWidth - view.width))
    Keys.onUpPressed: view.contentY = Math.max(view.originY - view.topMargin, view.contentY - 40)
    Keys.onDownPressed: view.contentY = Math.max(view.originY - view.topMargin,
                                                 Math.min(view.contentY + 40, view.originY + view.contentHeight + view.bottomMargin - view.height))
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageDown || event.key === Qt.Key_PageUp) {
            const step = event.key === Qt.Key_PageDown ? view.height - 40 : -(view.height - 40)
            view.contentY = Math.max(view.originY - view.topMargin,
                                     Math.min(view.contentY + step,
                                              view.originY + view.contentHeight + view.bottomMargin - view.height))
            event.accepted = true
        }
    }

    // The footer and the rows read the view by id. They are not bound components: this Qt never
    // makes a list's header or footer from a bound file.
    // qmllint disable unqualified
    footer: Item {
        width: view.laidWidth
        height: view.count === 0 ? hint.implicitHeight : 0

        Text {
            id: hint
            objectName: "emptyNoteHint"
            x: view.inset
            width: view.laidWidth - 2 * view.inset
            visible: view.count === 0
            text: "This note is empty. Switch to Edit to write: # for a heading, - for a bullet, - [ ] for a checkbox."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.muted
            font.pixelSize: Theme.typeBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
    }
    delegate: MarkdownBlockRow {
        required property readerBlock record
        x: view.inset
        width: view.laidWidth - 2 * view.inset
        height: implicitHeight
        block: record
        tickable: view.tickable
        onLinkClicked: (url) => view.linkClicked(url)
        onToggleCheck: (line) => view.toggleCheck(line)
        onLeastWidthChanged: view.remeasure()
        Component.onDestruction: view.remeasure()
    }
    // qmllint enable unqualified
}
