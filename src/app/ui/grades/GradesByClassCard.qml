pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The BY CLASS card: one row per class of the term, or, with no class yet, a line of advice and
// "Add a class". Only the rows the page shows are made, so a long list of classes opens at once.
GradesGlassCard {
    id: card

    required property RowModel rows
    // The page's scrolling view.
    required property Flickable pageScroller

    signal selectClass(string id)
    signal addClass()

    readonly property bool empty: card.rows === null || classList.count === 0

    viewport: card.pageScroller

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 12
        y: 20
        width: card.width - 24
        spacing: 4

        Item {
            width: column.width
            height: caption.implicitHeight + 6
            GradesCaption {
                id: caption
                x: 12
                text: "BY CLASS"
            }
        }
        Repeater {
            model: card.empty ? 1 : 0
            delegate: Column {
                width: column.width
                bottomPadding: 12
                spacing: 8
                Text {
                    x: 12
                    width: column.width - 24
                    text: "Add a class to your current term, then log grades for it."
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: Theme.typeDetail
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                GradesPill {
                    objectName: "addFirstClass"
                    x: 12
                    height: 40
                    labelSize: 14
                    text: "Add a class"
                    icon: IconKind.Plus
                    look: "tinted"
                    onActivated: card.addClass()
                }
            }
        }
        InViewRows {
            id: classList
            width: column.width
            spacing: 4
            flickable: card.pageScroller
            model: card.rows

            delegate: GradesClassRow {
                id: classRow
                objectName: "gradesClassRow"
                // Its place in the list, by which the keyboard finds the row again once the wheel
                // has set it aside (ReusedRow).
                required property int index
                ReusedRow {
                    id: classRowReuse
                    row: classRow
                }
                width: column.width
                height: implicitHeight
                onActivated: card.selectClass(classRow.key)
            }
        }
    }
}
