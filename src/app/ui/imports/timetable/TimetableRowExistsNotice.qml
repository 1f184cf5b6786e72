import QtQuick
import QuillMark

// The review row's meeting is in the planner already.
TimetableRowNotice {
    text: "This meeting already exists. Keep it unchecked to avoid adding another copy."
}
