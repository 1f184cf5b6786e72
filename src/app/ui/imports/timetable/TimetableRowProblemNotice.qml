import QtQuick
import QuillMark

// Why a review row can't be read.
TimetableRowNotice {
    strong: true
}
