import QtQuick
import QuillMark

// The editor of a QuotesBlock, loaded from its file when the block first opens it: the text
// area under it (and the controls module it needs) is then not built with every Today page.
QuotesEditor {
    required property todayExtrasPanel extras

    text: extras.quotesDraft
    caption: "YOUR QUOTES"
    hint: "One per line"
    placeholderText: "Write a line that keeps you going.\nAdd as many as you like."
    label: "Your quotes, one per line"
    footnote: "Leave it empty for the built-in ones. They change every two hours and "
              + "follow you to your other devices."
    error: extras.quotesError
    saveText: "Save quotes"
    cancelText: "Cancel"
}
