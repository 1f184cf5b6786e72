pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// Logs or edits one grade: the score ring with the score and its maximum on the left; the class
// and kind, what was graded, the date and the weight with the class's weight budget on the
// right. With no class yet it says so and offers to add one instead.
SheetFrame {
    id: sheet

    readonly property gradeForm form: MainWindow.gradeForm
    // The fields column beside the 276 px score column and the 28 px gap, up to the lane the
    // body's scroll bar passes in, beside the fields rather than over them.
    readonly property real fieldsWidth: Math.max(240, sheet.laneWidth - 276 - 28)

    title: form.heading
    maxWidth: 820
    bodySpacing: 12
    bodyMinimumWidth: form.hasClasses ? 276 + 28 + 240 + 14 : 0
    onCloseRequested: MainWindow.closeSheet()

    // No class yet: a grade needs one.
    Repeater {
        model: sheet.form.hasClasses ? 0 : 1
        delegate: Column {
            width: sheet.fullWidth
            spacing: 10
            Text {
                width: parent.width
                text: "You need a class before you can log a grade."
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.muted
                font.pixelSize: Theme.typeBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            GradesPill {
                objectName: "addFirstClass"
                text: "Add your first class"
                icon: IconKind.Plus
                look: "tinted"
                onActivated: MainWindow.openNewEntry("class")
            }
        }
    }

    // "Save & add another" empties the form for the next grade, which it cannot save until it
    // is filled in: the keyboard goes on to the fresh form's first field, where the next grade
    // is typed, rather than to the sheet's Close.
    readonly property string addedLine: form.addedLine
    onAddedLineChanged: {
        if (sheet.addedLine.length === 0 || sheet.lastFocused !== addAnother) return
        const fields = formRows.count > 0 ? formRows.itemAt(0) : null
        const first = fields !== null ? sheet.firstStopIn(fields) : null
        if (first !== null) first.forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        id: formRows
        model: sheet.form.hasClasses ? 1 : 0
        delegate: Row {
            spacing: 28

            // The score column: the card and, above full marks, the note, centred as a group.
            Item {
                width: 276
                height: Math.max(fields.implicitHeight, scoreGroup.implicitHeight)
                Column {
                    id: scoreGroup
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    GradeScoreCard {
                        scoreText: sheet.form.score
                        maxText: sheet.form.maximum
                        fraction: sheet.form.scoreFill
                        percent: sheet.form.scorePercent
                        onScoreEdited: (text) => MainWindow.gradeFieldEdited("score", text)
                        onMaxEdited: (text) => MainWindow.gradeFieldEdited("max", text)
                    }
                    Text {
                        width: 248
                        visible: text.length > 0
                        text: sheet.form.extraCreditNote
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                        color: Theme.warn
                        font.pixelSize: Theme.typeCaption
                        // Spoken as it appears rather than read where it lies as well.
                        Accessible.ignored: true

                        Announcement {
                            message: sheet.form.extraCreditNote
                        }
                    }
                }
            }
            Column {
                id: fields
                width: sheet.fieldsWidth
                spacing: 18

                Column {
                    width: fields.width
                    spacing: 8
                    GradesCaption { text: "CLASS"; spacing: 0.8 }
                    // The chips wrap onto more lines rather than push the fields off the sheet;
                    // a name too long for a line of its own is cut short.
                    Flow {
                        objectName: "gradeClassChips"
                        width: fields.width
                        spacing: 8
                        Repeater {
                            model: sheet.form.classes
                            GradeClassChip {
                                required property string key
                                required property int color
                                required selected
                                width: Math.min(implicitWidth, fields.width)
                                colorIndex: color
                                onActivated: MainWindow.chooseGradeClass(key)
                            }
                        }
                    }
                }
                Column {
                    width: fields.width
                    spacing: 8
                    GradesCaption { text: "TYPE"; spacing: 0.8 }
                    Flow {
                        width: fields.width
                        spacing: 8
                        Repeater {
                            model: sheet.form.kinds
                            ChoiceChip {
                                objectName: "gradeKindChip"
                                required property string label
                                required property string key
                                required selected
                                text: label
                                onActivated: MainWindow.chooseGradeKind(key)
                            }
                        }
                    }
                }
                Column {
                    width: fields.width
                    spacing: 8
                    GradesCaption { text: "WHAT WAS GRADED?"; spacing: 0.8 }
                    TextField {
                        objectName: "gradeTitleField"
                        width: Math.max(72, fields.width)
                        height: 40
                        label: "What was graded?"
                        placeholderText: "e.g. Midterm exam"
                        text: sheet.form.title
                        onEdited: (text) => MainWindow.gradeFieldEdited("title", text)
                    }
                }
                Row {
                    spacing: 12
                    Column {
                        width: (fields.width - 12) / 2
                        spacing: 8
                        GradesCaption { text: "DATE"; spacing: 0.8 }
                        TextField {
                            width: Math.max(72, parent.width)
                            height: 40
                            label: "Date"
                            placeholderText: "2026-11-19"
                            hintIsExample: true
                            text: sheet.form.date
                            onEdited: (text) => MainWindow.gradeFieldEdited("date", text)
                        }
                    }
                    Column {
                        width: (fields.width - 12) / 2
                        spacing: 6
                        GradesCaption { text: "WEIGHT %"; size: 12; spacing: 0.6 }
                        TextField {
                            width: Math.max(72, parent.width)
                            height: 40
                            fontSize: 16
                            label: "WEIGHT %"
                            text: sheet.form.weight
                            validator: RegularExpressionValidator { regularExpression: /[0-9]*[.]?[0-9]*/ }
                            onEdited: (text) => MainWindow.gradeFieldEdited("weight", text)
                        }
                    }
                }
                // The weight budget: the class's other grades, then this one, the sentence, and
                // the chip that takes what is left.
                Column {
                    width: fields.width
                    visible: sheet.form.budgetShown
                    spacing: 8
                    Rectangle {
                        id: budgetTrack
                        // Where the other grades' share ends and this grade's begins.
                        readonly property real usedEnd: width * Math.max(0, Math.min(sheet.form.budgetUsed, 100)) / 100
                        readonly property real thisEnd: Math.min(width, usedEnd + width * Math.max(0, Math.min(sheet.form.budgetShare, 100)) / 100)
                        width: parent.width
                        height: 6
                        radius: 3
                        color: Theme.line
                        Accessible.ignored: true
                        // Each share is the track's own rounded shape cut square where the shares
                        // meet, so the two read as one bar with the track's round ends.
                        Item {
                            width: budgetTrack.usedEnd
                            height: 6
                            clip: true
                            Rectangle {
                                width: budgetTrack.width
                                height: 6
                                radius: 3
                                color: sheet.form.overBudget ? Theme.warn : Theme.brand
                            }
                        }
                        Item {
                            x: budgetTrack.usedEnd
                            width: budgetTrack.thisEnd - budgetTrack.usedEnd
                            height: 6
                            clip: true
                            Rectangle {
                                x: -budgetTrack.usedEnd
                                width: budgetTrack.width
                                height: 6
                                radius: 3
                                // This grade's share in the hue of the others', lighter.
                                color: sheet.form.overBudget ? Theme.danger : Theme.brand
                                opacity: sheet.form.overBudget ? 1 : 0.45
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        // Styled text from the program's escaping writer: bold runs only.
                        text: sheet.form.budgetLine
                        textFormat: Text.StyledText
                        wrapMode: Text.Wrap
                        color: sheet.form.overBudget ? Theme.dangerInk : Theme.faint
                        font.pixelSize: Theme.typeCaption
                        Accessible.ignored: true
                    }
                    GradesPill {
                        objectName: "useRemaining"
                        visible: sheet.form.remainingChip.length > 0
                        implicitHeight: 32
                        labelSize: 13
                        text: sheet.form.remainingChip
                        look: "tinted"
                        onActivated: MainWindow.useRemainingWeight()
                    }
                }
            }
        }
    }

    below: [
        // Under the fields it speaks of, not under the score ring.
        Item {
            width: sheet.innerWidth
            height: addedLine.height
            visible: sheet.form.addedLine.length > 0
            Text {
                id: addedLine
                objectName: "gradesAddedLine"
                x: Math.max(0, sheet.innerWidth - sheet.fieldsWidth)
                width: Math.min(sheet.fieldsWidth, sheet.innerWidth)
                text: sheet.form.addedLine
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.accentInk
                font.pointSize: Theme.points(13.5)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !parent.visible
            }
        }
    ]

    footer: [
        GradesPill {
            objectName: "deleteGrade"
            visible: sheet.form.hasClasses && sheet.form.editing
            text: "Delete"
            look: "tinted"
            onActivated: MainWindow.deleteGrade()
        },
        // Why the grade cannot be saved, in the room the buttons leave: the sheet keeps its size
        // as a key brings the words or takes them away, so no field moves under the caret.
        Text {
            objectName: "gradeFormProblem"
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            text: sheet.form.error
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.dangerInk
            font.pixelSize: Theme.typeDetail
            Accessible.ignored: true

            Announcement {
                message: sheet.form.error
                occasion: sheet.form.errorCount
            }
        },
        GradesPill {
            objectName: "cancelGrade"
            visible: sheet.form.hasClasses
            text: "Cancel"
            look: "tinted"
            onActivated: MainWindow.closeSheet()
        },
        GradesPill {
            id: addAnother
            objectName: "saveAndAddAnother"
            visible: sheet.form.hasClasses && !sheet.form.editing
            enabled: sheet.form.canSave
            text: "Save & add another"
            look: "tinted"
            onActivated: if (sheet.form.canSave) MainWindow.saveGrade(true)
        },
        GradesPill {
            objectName: "saveGrade"
            visible: sheet.form.hasClasses
            enabled: sheet.form.canSave
            text: sheet.form.editing ? "Save" : "Add grade"
            look: "primary"
            disabledOpacity: 0.55
            onActivated: if (sheet.form.canSave) MainWindow.saveGrade(false)
        }
    ]
}
