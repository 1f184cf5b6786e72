pragma ComponentBehavior: Bound

import QtQuick
import QuillMark

// The open note: a header band (back, title, Edit/Preview and Save; the class and day with the
// note's actions), a rule, and below them the writing surface or the rendered note, as the
// note's preview flag says. The Notes page loads it while a note is open; it reads the window's
// records itself and sends every action to the window.
Item {
    id: editor
    objectName: "noteEditor"

    readonly property openNote note: MainWindow.openNote
    readonly property noteStatus status: MainWindow.noteStatus
    readonly property noteTools tools: NoteToolsActions.noteTools
    readonly property var classes: MainWindow.todayView.classChoices
    // The title as typed; set again from the note when another note opens, or when the note
    // comes back from a save with the title another writer stored.
    property string shownId: ""

    function showTitle() {
        editor.shownId = editor.note.id
        // A title opens at its start: the caret a new text leaves at its end would scroll a long
        // one to its end, and a right-to-left one out of sight. Only the start is heard.
        carets.during(titleInput, () => {
            titleInput.text = editor.note.title
            titleInput.cursorPosition = 0
        })
        titleInput.ensureVisible(0)
        titleBreaks.settle()
    }

    // A note just started takes the keyboard on its title, so that typing goes into it,
    // whichever button started it; an opened one leaves the keyboard to the page. (The editor
    // made out of sight ahead of the first note has no window to take it in.)
    function arrivalStop(): Item {
        return editor.note.fresh ? titleInput : null
    }
    function takeKeyboard() {
        if (editor.arrivalStop() !== null && editor.Window.window !== null)
            titleInput.forceActiveFocus(Qt.OtherFocusReason)
    }

    // The page hands the keyboard to the editor it makes (NotesPage); a note started while the
    // editor is shown (New page) takes it here.
    property bool made: false
    // Each key reaches the note before it comes back, so a title that differs is not typing.
    function followTitle() {
        const at = Math.min(titleInput.cursorPosition, editor.note.title.length)
        carets.during(titleInput, () => {
            titleInput.text = editor.note.title
            titleInput.cursorPosition = at
        })
        titleBreaks.settle()
    }
    onNoteChanged: {
        if (editor.note.id === editor.shownId) {
            if (titleInput.text !== editor.note.title) editor.followTitle()
            return
        }
        editor.showTitle()
        if (editor.made) editor.takeKeyboard()
    }
    Component.onCompleted: {
        editor.showTitle()
        editor.made = true
    }

    CaretHold { id: carets }

    // The header band, translucent over the page. Its two rows are placed by hand, not by
    // layouts: every control but the title and the class line has a fixed width, and those two
    // take what is left.
    Rectangle {
        id: band
        objectName: "noteHeaderBand"
        width: editor.width
        height: 124
        color: Theme.glass

        Item {
            x: 20
            y: 18
            width: editor.width - 44
            height: Theme.controlHeight

            NoteHeaderButton {
                objectName: "noteBack"
                icon: IconKind.ChevronLeft
                iconColor: Theme.muted
                tooltip: "Back to the notebook"
                onActivated: MainWindow.closeNote()
            }
            Item {
                x: 44 + 8
                width: Math.max(0, previewSwitch.x - 8 - x)
                height: Theme.controlHeight
                clip: true

                Text {
                    height: parent.height
                    visible: titleInput.text === ""
                    text: "Untitled note"
                    textFormat: Text.PlainText
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.muted
                    font.pixelSize: Theme.typeTitleLarge
                    font.weight: 700
                    font.letterSpacing: -0.5
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                // Away from the keyboard (its own editing menu is not away), a title too long for
                // its cell is shown cut short with an ellipsis in place of the field's own text,
                // which a clip would cut mid-letter; a screen reader reads the field, whole.
                Text {
                    id: titleShown
                    objectName: "noteTitleShown"
                    anchors.fill: parent
                    visible: !titleInput.activeFocus && !titleMenu.holding && titleInput.text !== ""
                    text: titleInput.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.ink
                    font: titleInput.font
                    Accessible.ignored: true
                }
                TextInput {
                    id: titleInput
                    objectName: "noteTitle"
                    anchors.fill: parent
                    verticalAlignment: TextInput.AlignVCenter
                    color: titleShown.visible ? "transparent" : Theme.ink
                    selectedTextColor: Theme.ink
                    selectionColor: Theme.accentSelection
                    selectByMouse: true
                    font.pixelSize: Theme.typeTitleLarge
                    font.weight: 700
                    font.letterSpacing: -0.5
                    activeFocusOnTab: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Note title"
                    // The title's refusal, heard again when the keyboard comes back to it.
                    Accessible.description: editor.note.titleError
                    Accessible.editable: true
                    onTextEdited: {
                        if (titleBreaks.mending)
                            return
                        const before = titleBreaks.settled
                        titleBreaks.mend()
                        // What an edit puts in past the limit is cut from what it put in; one
                        // that leaves nothing in is no edit.
                        if (titleBreaks.fit(before) && titleInput.text === before) {
                            titleBreaks.dropEmptyStep()
                            return
                        }
                        titleBreaks.settle()
                        MainWindow.noteFieldEdited("title", titleInput.text)
                    }
                    // A screen reader's edit (window/accessibility/text_editing): taken as a paste of its text.
                    function assistiveReplace(from, to, text) {
                        return titleBreaks.put(from, to < 0 ? titleInput.length : to, text)
                    }
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Menu) {
                            event.accepted = true
                            titleMenu.open(titleInput, 0, titleInput.height)
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    cursorShape: Qt.IBeamCursor
                    onPressed: (mouse) => {
                        titleInput.forceActiveFocus(Qt.MouseFocusReason)
                        titleMenu.open(titleInput, mouse.x, mouse.y)
                    }
                }
                TextMenuSlot {
                    id: titleMenu
                    input: titleInput
                    // Mended and cut to the limit, one step of the title's history.
                    ownPaste: true
                    onPasteRequested: titleBreaks.paste()
                }
                LineBreakMend {
                    id: titleBreaks
                    input: titleInput
                    // As many characters as a note's title is stored with.
                    limit: TextLimit { most: 200 }
                }
                // A refused title is marked where it stands; the reason is on the note's error
                // line.
                Rectangle {
                    objectName: "noteTitleRefused"
                    y: parent.height - 2
                    width: parent.width
                    height: 2
                    visible: editor.note.titleError !== ""
                    color: Theme.dangerInk
                    Accessible.ignored: true
                }
            }
            NoteHeaderPill {
                id: previewSwitch
                objectName: "notePreviewSwitch"
                x: saveButton.x - 8 - width
                text: editor.note.reading ? "Edit" : "Preview"
                icon: editor.note.reading ? IconKind.Pencil : IconKind.Eye
                onActivated: MainWindow.setNoteReading(!editor.note.reading)
            }
            NoteHeaderPill {
                id: saveButton
                objectName: "noteSave"
                x: parent.width - width
                text: "Save"
                icon: IconKind.Check
                filled: true
                onActivated: MainWindow.saveNote()
            }
        }
        Item {
            x: 20 + 52
            y: 68
            width: editor.width - 44 - 52
            height: Theme.controlHeight

            // Six 44 px buttons and the 13 px divider, 4 px apart, at the row's end.
            Text {
                width: Math.max(0, parent.width - 301 - 4)
                height: Theme.controlHeight
                text: editor.note.className + " \u00b7 " + editor.note.dayLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                color: Theme.muted
                font.pointSize: Theme.points(14.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            NoteHeaderButton {
                objectName: "quickReminderButton"
                x: parent.width - 301
                icon: IconKind.Bell
                iconColor: Theme.accentInk
                tooltip: RecordName.of("Quick reminder for", editor.note.className, "this class")
                onActivated: NoteToolsActions.openQuickTask(true)
            }
            NoteHeaderButton {
                objectName: "quickAssignmentButton"
                x: parent.width - 253
                icon: IconKind.Plus
                iconColor: Theme.accentInk
                tooltip: RecordName.of("Quick assignment for", editor.note.className, "this class")
                onActivated: NoteToolsActions.openQuickTask(false)
            }
            NoteHeaderButton {
                objectName: "tidyNoteButton"
                x: parent.width - 205
                icon: IconKind.Sparkles
                iconColor: Theme.accentInk
                tooltip: "Tidy this note"
                onActivated: NoteToolsActions.openTidy()
            }
            Item {
                x: parent.width - 157
                width: 13
                height: Theme.controlHeight
                Accessible.ignored: true

                Rectangle {
                    x: 6
                    y: (parent.height - 22) / 2
                    width: 1
                    height: 22
                    color: Theme.line
                }
            }
            NoteHeaderButton {
                x: parent.width - 140
                icon: IconKind.Printer
                iconColor: Theme.muted
                tooltip: "Print"
                onActivated: MainWindow.printNote()
            }
            NoteHeaderButton {
                x: parent.width - 92
                icon: IconKind.Document
                iconColor: Theme.muted
                tooltip: "Save as a Word document"
                onActivated: MainWindow.exportNoteWord()
            }
            NoteHeaderButton {
                objectName: "noteDelete"
                x: parent.width - 44
                icon: IconKind.Trash
                iconColor: Theme.dangerInk
                tooltip: "Delete note"
                onActivated: MainWindow.deleteNote()
            }
        }
    }
    Rectangle {
        y: 124
        width: editor.width
        height: 1
        color: Theme.line
        Accessible.ignored: true
    }
    // Writing or reading: the one that no longer applies goes, with all it kept.
    Repeater {
        model: editor.note.reading ? 0 : 1
        delegate: NoteEditorBody {
            id: writingSurface
            y: 125
            width: editor.width
            height: Math.max(0, editor.height - 125)
            note: editor.note
            status: editor.status
            classes: editor.classes
            tools: editor.tools
            onFormatRequested: (key, text, anchor, cursor) => {
                const result = MainWindow.applyNoteFormat(key, text, anchor, cursor)
                writingSurface.applyEditResult({ changed: result.applied, text: result.text,
                                                 anchor: result.start, cursor: result.end })
            }
            onTableTabRequested: (text, cursor, backwards) => {
                const result = MainWindow.noteTableTab(text, cursor, backwards)
                writingSurface.answerTab({ changed: result.handled, text: result.body,
                                           anchor: result.start, cursor: result.cursor })
            }
            onFieldEdited: (key, value) => MainWindow.noteFieldEdited(key, value)
            onClassPicked: (classId) => MainWindow.setNoteClass(classId)
            onCaretMoved: (text, cursor) => MainWindow.noteCursorMoved(text, cursor)
            onSaveRequested: MainWindow.saveNote()
            onStudyRequested: NoteToolsActions.openStudySheet()
            onUndoTidyRequested: NoteToolsActions.undoTidy()
            onNewPageRequested: NoteToolsActions.newNoteInClass()
        }
    }
    Repeater {
        model: editor.note.reading ? 1 : 0
        delegate: NotePreview {
            objectName: "renderedNote"
            y: 125
            width: editor.width
            height: Math.max(0, editor.height - 125)
            note: editor.note
            onLinkClicked: (url) => MainWindow.openNoteLink(url)
            onToggleCheck: (line) => MainWindow.toggleNoteCheck(line)
        }
    }
}
