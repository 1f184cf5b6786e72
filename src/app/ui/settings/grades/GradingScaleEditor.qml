pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The custom scale's editor: the bands as typed, "Add a grade" and the two presets to start
// from, what is wrong with the bands, and a preview of the letters a few percentages get. It
// keeps nothing: every change goes out at once and comes back in `bands` and `summary`.
Column {
    id: editor

    required property RowModel bands
    required property scaleEditor summary

    signal addBand()
    signal bandEdited(int index, string field, string value)
    signal removeBand(int index)
    signal bandDone()
    signal startFrom(string preset)

    // The header's columns stand over the band rows' inputs, so they share the width alike.
    readonly property real shareWidth: Math.max(72, (editor.width - 90 - 36 - 24) / 2)

    // The last band the scale takes turns "Add a grade" off under the keyboard: the keyboard goes
    // on to that band's letter, where it is typed, never to a preset beside the button, where the
    // next Return would replace every band.
    property bool addHeld: false
    readonly property bool canAdd: editor.summary.canAdd
    onCanAddChanged: if (!editor.canAdd && editor.addHeld) toNewestBand.restart()
    // Once the band's row is made.
    Timer {
        id: toNewestBand
        interval: 0
        onTriggered: {
            editor.addHeld = false
            const newest = bandRows.count > 0 ? bandRows.itemAt(bandRows.count - 1) as ScaleBandRow : null
            if (newest !== null) newest.focusLetter()
        }
    }

    spacing: 10

    Text {
        width: editor.width
        text: "A grade is earned at its minimum percentage or above. Anything below every band is an F unless you add one starting at 0."
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: Theme.muted
        font.pointSize: Theme.points(13.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        width: editor.width
        height: gradeHead.implicitHeight
        GradesCaption { id: gradeHead; text: "GRADE"; size: 11.5; spacing: 1 }
        GradesCaption { x: 98; text: "FROM %"; size: 11.5; spacing: 1 }
        GradesCaption { x: 98 + editor.shareWidth + 8; text: "POINTS"; size: 11.5; spacing: 1 }
    }
    Repeater {
        id: bandRows
        model: editor.bands
        ScaleBandRow {
            objectName: "scaleBand" + index
            width: editor.width
            letterProblem: editor.summary.letterProblems[index] ?? ""
            minimumProblem: editor.summary.minimumProblems[index] ?? ""
            pointsProblem: editor.summary.pointsProblems[index] ?? ""
            onBandEdited: (index, field, value) => editor.bandEdited(index, field, value)
            onRemoveBand: (index) => editor.removeBand(index)
            onBandDone: editor.bandDone()
        }
    }
    Row {
        height: 36
        spacing: 8
        GradesPill {
            id: addPill
            objectName: "addBand"
            height: 36
            labelSize: 13.5
            enabled: editor.summary.canAdd
            text: "Add a grade"
            look: "tinted"
            onActivated: if (editor.summary.canAdd) editor.addBand()
            onActiveFocusChanged: if (activeFocus || enabled) editor.addHeld = activeFocus
        }
        GradesPill {
            id: startPill
            height: 36
            sidePadding: 14
            labelSize: 14
            text: "Start from A / A\u2212"
            look: "secondary"
            hoverTint: false
            bodyColor: startPill.hovered ? Theme.track : Theme.inset
            borderColor: Theme.highlight
            borderWidth: Theme.dark ? 1 : 0
            Behavior on bodyColor {
                ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
            }
            Accessible.checkable: true
            onActivated: editor.startFrom("standard")
        }
        GradesPill {
            id: simplePill
            height: 36
            sidePadding: 14
            labelSize: 14
            text: "Start from A / B / C"
            look: "secondary"
            hoverTint: false
            bodyColor: simplePill.hovered ? Theme.track : Theme.inset
            borderColor: Theme.highlight
            borderWidth: Theme.dark ? 1 : 0
            Behavior on bodyColor {
                ColorAnimation { duration: Theme.reduceMotion ? 0 : 150 }
            }
            Accessible.checkable: true
            onActivated: editor.startFrom("simple")
        }
    }
    Repeater {
        model: editor.summary.problems
        Text {
            required property string modelData
            width: editor.width
            text: modelData
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.warn
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    // The problems that were not there before the last change, spoken once: also the one the
    // field holding the keyboard now carries as its description, which is not spoken as it
    // changes.
    property var heardProblems: []
    function spokenProblems() {
        const now = editor.summary.problems
        const fresh = []
        for (let i = 0; i < now.length; ++i) {
            if (editor.heardProblems.indexOf(now[i]) < 0) fresh.push(now[i])
        }
        editor.heardProblems = now
        return fresh.join(" ")
    }
    onSummaryChanged: problemNotice.message = editor.spokenProblems()
    // Those shown as the editor opens are read where they lie.
    Component.onCompleted: editor.heardProblems = editor.summary.problems
    // What the scale gives a few percentages, or why it gives nothing yet.
    Rectangle {
        width: editor.width
        height: previewColumn.implicitHeight + 28
        radius: 14
        color: Theme.inset
        Accessible.ignored: true
        Column {
            id: previewColumn
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 6
            GradesCaption { text: "WHAT THIS GIVES"; size: 11.5; spacing: 1 }
            Flow {
                width: previewColumn.width
                visible: editor.summary.preview.length > 0
                spacing: 16
                Repeater {
                    model: editor.summary.preview
                    Text {
                        required property string modelData
                        text: modelData
                        textFormat: Text.PlainText
                        color: Theme.ink
                        font.pointSize: Theme.points(13.5)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            Text {
                width: previewColumn.width
                visible: editor.summary.preview.length === 0
                text: "No usable bands yet, so grades still use the standard scale. Add at least one row with a grade, a minimum and its points."
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }
    Text {
        width: editor.width
        text: editor.summary.hint
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: Theme.faint
        font.pointSize: Theme.points(12.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text

        // A child of a line of the column rather than one of its own, which would take its gap.
        Announcement {
            id: problemNotice
        }
    }
}
