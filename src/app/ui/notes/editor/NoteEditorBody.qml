pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QuillMark

// The writing surface: the writing column, the note's save error when there is one, a rule, and
// the row with the note's date and class. It keeps no note data: what it shows comes from the
// records, and every change leaves it as a signal.
ColumnLayout {
    id: surface

    required property openNote note
    required property noteStatus status
    // The current classes (ClassChoiceEntry rows), offered after "Inbox".
    required property var classes
    required property noteTools tools

    // The date as typed; set again from the note when another note opens, or when a save
    // brings the date another writer stored (each key reaches the note before it comes back).
    property string dateText: note.date
    property string shownId: note.id

    // A formatting command and Tab in the body: answered with applyEditResult and answerTab.
    signal formatRequested(string key, string text, int anchor, int cursor)
    signal tableTabRequested(string text, int cursor, bool backwards)
    signal fieldEdited(string key, string value)
    signal classPicked(string classId)
    signal caretMoved(string text, int cursor)
    signal saveRequested()
    signal studyRequested()
    signal undoTidyRequested()
    signal newPageRequested()

    spacing: 0

    function applyEditResult(result) {
        writing.applyEditResult(result)
    }
    function answerTab(result) {
        writing.answerTab(result)
    }

    onNoteChanged: {
        surface.shownId = surface.note.id
        if (surface.dateText !== surface.note.date) surface.dateText = surface.note.date
    }

    NoteBodyEditor {
        id: writing
        Layout.fillWidth: true
        Layout.fillHeight: true
        incomingBody: surface.note.body
        noteId: surface.note.id
        status: surface.status
        canStudy: surface.tools.hasText
        canUndoTidy: surface.tools.undoAvailable
        offerNewPage: surface.tools.nearLimit
        onFormatRequested: (key, text, anchor, cursor) => surface.formatRequested(key, text, anchor, cursor)
        onTableTabRequested: (text, cursor, backwards) => surface.tableTabRequested(text, cursor, backwards)
        onBodyEdited: (text) => surface.fieldEdited("body", text)
        onCaretMoved: (text, cursor) => surface.caretMoved(text, cursor)
        onSaveRequested: surface.saveRequested()
        onStudyRequested: surface.studyRequested()
        onUndoTidyRequested: surface.undoTidyRequested()
        onNewPageRequested: surface.newPageRequested()
    }
    NoteErrorLine {
        Layout.fillWidth: true
        visible: text !== ""
        text: surface.note.error
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        Layout.maximumHeight: 1
        color: Theme.line
        Accessible.ignored: true
    }
    RowLayout {
        objectName: "noteClassRow"
        Layout.fillWidth: true
        Layout.leftMargin: 28
        Layout.rightMargin: 28
        Layout.topMargin: 12
        Layout.bottomMargin: 14
        spacing: 12

        Text {
            Layout.preferredHeight: 38
            text: "Date"
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        TextField {
            objectName: "noteDate"
            Layout.preferredWidth: 128
            Layout.minimumWidth: 128
            Layout.maximumWidth: 128
            Layout.preferredHeight: 38
            text: surface.dateText
            placeholderText: "YYYY-MM-DD"
            label: "Note date"
            message: surface.note.dateError
            fontSize: 14
            onEdited: (typed) => {
                surface.dateText = typed
                surface.fieldEdited("date", typed)
            }
        }
        Text {
            Layout.preferredHeight: 38
            text: "Class"
            textFormat: Text.PlainText
            verticalAlignment: Text.AlignVCenter
            color: Theme.muted
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        NoteClassStrip {
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            classes: surface.classes
            selectedId: surface.note.classId
            noteId: surface.note.id
            onPicked: (classId) => surface.classPicked(classId)
        }
    }
}
