pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// What a read file or a fetched feed would change: the sentence, one tick row per feed change,
// the offer of the suggested semester dates, then "Apply import" or "Cancel". A calendar file can
// change thousands of tasks, so only the rows the page shows are made.
Column {
    id: review

    required property importPreview preview
    required property RowModel rows
    required property Flickable pageScroller

    signal toggleChange(string key)
    signal useSuggestedDates(bool use)
    signal apply()
    signal cancel()

    spacing: 10

    Text {
        objectName: "importSummary"
        width: review.width
        text: review.preview.summary
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    InViewRows {
        width: review.width
        spacing: review.spacing
        flickable: review.pageScroller
        model: review.rows
        delegate: ChoiceChip {
            id: changeChip
            objectName: "importChange"
            // Its place in the list, by which the keyboard finds the row again once the wheel
            // has set it aside (ReusedRow).
            required property int index
            ReusedRow {
                id: changeChipReuse
                row: changeChip
            }
            required property feedReviewRow record
            width: Math.max(review.width, minimumWidth)
            text: record.title + " · " + record.detail
            selected: record.ticked
            onActivated: review.toggleChange(record.key)
        }
    }
    Repeater {
        model: review.preview.termOffered ? 1 : 0
        delegate: ChoiceChip {
            width: Math.max(review.width, minimumWidth)
            text: "Use the suggested semester dates"
            selected: review.preview.useSuggestedDates
            onActivated: review.useSuggestedDates(!review.preview.useSuggestedDates)
        }
    }
    Row {
        spacing: 10

        PushButton {
            objectName: "applyImport"
            primary: true
            text: "Apply import"
            onActivated: review.apply()
        }
        PushButton {
            objectName: "cancelImport"
            fill: Theme.accentSoft
            ink: Theme.accentInk
            text: "Cancel"
            onActivated: review.cancel()
        }
    }
}
