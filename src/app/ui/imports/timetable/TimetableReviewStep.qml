pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls as QQC
import QuillMark

// The review step: what to check, the grouping option, and a scrolling list with one editable
// card per pasted row. The list takes whatever height the sheet gives beyond the rest.
Item {
    id: step

    // The window's height, which bounds how tall the list asks to be.
    readonly property real windowHeight: Window.height

    // Set by the sheet when it loads the step.
    property timetablePasteState pasteState

    signal groupingToggled()
    signal rowToggled(int index)
    signal cellEdited(int rowIndex, int column, string text)

    readonly property real rowsHeight: rows.implicitHeight
    readonly property real listPreferred: Math.max(160, Math.min(rowsHeight, windowHeight - 400))
    readonly property real fixedHeight: instruction.height + option.height + 24
    readonly property real minimumHeight: fixedHeight + 160

    implicitHeight: fixedHeight + listPreferred

    // Where the keyboard starts when the sheet moves to this step: the first row's include
    // check, else the grouping option.
    readonly property Item stepStart: (rowRepeater.count > 0 ? (rowRepeater.itemAt(0) as TimetableReviewRow)?.startControl : null) ?? option

    Text {
        id: instruction
        width: step.width
        text: "Edit any field before adding. Uncheck rows you do not want. Exact duplicates start unchecked; repeated selected rows are added once."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pointSize: Theme.points(14.5)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Pressable {
        id: option
        objectName: "groupingOption"
        y: instruction.height + 12
        width: step.width
        height: 12 + Math.max(26, labels.implicitHeight)
        radius: 14
        ringRadius: 12
        bodyColor: hovered ? Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, 0.6) : "transparent"
        Accessible.role: Accessible.CheckBox
        Accessible.name: optionLabel.text
        Accessible.checkable: true
        Accessible.checked: step.pasteState.groupByCourse
        onActivated: step.groupingToggled()

        SwitchTrack {
            objectName: "groupingSwitch"
            x: 6
            y: (option.height - 26) / 2
            on: step.pasteState.groupByCourse
        }
        Column {
            id: labels
            x: 62
            width: option.width - 68
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                id: optionLabel
                width: labels.width
                text: "Group rows with the same course name into one class"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.ink
                font.pixelSize: Theme.typeLabel
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TimetableGroupingNote {
                width: labels.width
            }
        }
    }

    // A cell reached by Tab below or beside the list's visible part scrolls into view.
    RevealFocus { flickable: list }

    Flickable {
        id: list
        objectName: "reviewList"
        y: option.y + option.height + 12
        width: Math.max(step.width, 50)
        height: Math.max(160, step.height - step.fixedHeight)
        contentWidth: Math.max(width, rows.minimumWidth + 14)
        contentHeight: Math.max(height, rows.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Each bar shows while the rows overflow its direction, so the student sees there is more.
        QQC.ScrollBar.vertical: QQC.ScrollBar {
            policy: list.contentHeight > list.height ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AlwaysOff
        }
        QQC.ScrollBar.horizontal: QQC.ScrollBar {
            policy: list.contentWidth > list.width ? QQC.ScrollBar.AlwaysOn : QQC.ScrollBar.AlwaysOff
        }

        Column {
            id: rows
            // The widest row's minimum width; the rows never get narrower.
            property real minimumWidth: 0
            width: list.contentWidth - 14
            spacing: 10

            function measure() {
                let widest = 0
                for (let i = 0; i < children.length; ++i) {
                    const row = children[i] as TimetableReviewRow
                    if (row !== null) widest = Math.max(widest, row.minimumWidth)
                }
                minimumWidth = widest
            }

            Repeater {
                id: rowRepeater
                model: step.pasteState.rows
                delegate: TimetableReviewRow {
                    width: rows.width
                    onRowToggled: (index) => step.rowToggled(index)
                    onCellEdited: (rowIndex, column, text) => step.cellEdited(rowIndex, column, text)
                    onMinimumWidthChanged: rows.measure()
                    Component.onCompleted: rows.measure()
                    Component.onDestruction: rows.measure()
                }
            }
        }
    }
}
