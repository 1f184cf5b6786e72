pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// "Study this note": a search of the open note's own text above a list that shows either the
// note's study outline or, while something is searched, the passages that match.
SheetFrame {
    id: sheet

    readonly property noteTools tools: NoteToolsActions.noteTools
    readonly property bool searching: tools.studyQuery !== ""
    readonly property int hitCount: tools.searchRows ? tools.searchRows.count : 0
    readonly property int outlineCount: tools.outlineRows ? tools.outlineRows.count : 0

    title: "Study this note"
    maxWidth: 720
    onCloseRequested: MainWindow.closeSheet()

    // Rows copy through this hidden field: it is never seen and never takes the pointer.
    Item {
        width: 0
        height: 0
        clip: true

        TextInput {
            id: clipboardInput
            x: -2000
            width: 10
            height: 10
            readOnly: true
            activeFocusOnTab: false
        }
    }
    Item {
        width: parent.width
        height: 42

        // The field keeps what was typed (spaces included); the list follows the trimmed query.
        TextField {
            id: searchField
            objectName: "studySearch"
            anchors.fill: parent
            leftInset: 38
            placeholderText: "Search this note"
            label: "Search this note"
            Component.onCompleted: searchField.text = sheet.tools.studyQuery
            onEdited: (typed) => {
                searchField.text = typed
                NoteToolsActions.studySearchEdited(typed)
            }
        }
        Icon {
            objectName: "studySearchIcon"
            x: 13
            y: 13
            kind: IconKind.Search
            size: 16
            color: Theme.muted
        }
    }
    Text {
        objectName: "studyIntro"
        width: parent.width
        visible: !sheet.searching
        text: "Copied from your note, nothing is made up. Test yourself with the questions."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Flickable {
        id: results
        objectName: "studyResults"
        width: parent.width
        // The card stays inside the window: the list scrolls once it would push the card out,
        // and is never squeezed below 160 px.
        height: Math.max(Math.min(list.implicitHeight, sheet.height - 320), 160)
        contentHeight: list.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // A row reached by Tab below the list's fold scrolls into view.
        RevealFocus { flickable: results }

        Column {
            id: list
            width: results.width - 14
            spacing: 10

            Text {
                visible: sheet.searching && sheet.hitCount === 0
                text: "No matching text found."
                textFormat: Text.PlainText
                color: Theme.ink
                font.pixelSize: Theme.typeBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: !sheet.searching && sheet.outlineCount === 0
                text: "No definitions or examples were found in this note. Lines like \"Osmosis is the movement of water\u2026\" become review questions."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: Theme.typeBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            // A long note gives hundreds of rows: only those in view are made.
            InViewRows {
                width: list.width
                spacing: list.spacing
                flickable: results
                model: sheet.searching ? sheet.tools.searchRows : sheet.tools.outlineRows
                delegate: StudyResultRow {
                    id: resultRow
                    // Its place in the list, by which the keyboard finds the row again once the wheel
                    // has set it aside (ReusedRow).
                    required property int index
                    ReusedRow {
                        id: resultRowReuse
                        row: resultRow
                    }
                    objectName: "studyResultRow"
                    width: list.width
                    answersOpen: DemoFlags.open
                    onCopyText: (text) => {
                        clipboardInput.text = text
                        clipboardInput.selectAll()
                        clipboardInput.copy()
                    }
                }
            }
        }
    }

    footer: [
        Item {
            Layout.fillWidth: true
            height: 1
        },
        TimetableActionButton {
            objectName: "doneButton"
            label: "Done"
            onActivated: MainWindow.closeSheet()
        }
    ]
}
