import QtQuick
import QuillMark

// The side column of a wide window: UP FIRST, the exams ahead, what is coming up and the
// quotes, stacked from the top.
Column {
    id: column

    spacing: 24

    UpFirstCard {
        objectName: "upFirstCard"
        width: column.width
    }
    ExamsAheadCard { width: column.width }
    ComingUpCard { width: column.width }
    QuotesBlock { width: column.width }
}
