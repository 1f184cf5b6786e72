pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// Styled text of a rendered note. It shows only what the program's own markup writer produced
// from the note (every character of the note escaped), never text from elsewhere. Read-only, so
// a student can select its words with the pointer and copy them.
TextEdit {
    id: styled

    // In pixels; may hold half a pixel.
    property real fontSize: 15.5
    // The text without its marks, which is what a screen reader reads; none keeps the text
    // from assistive technology (the source of the styled text is escaped throughout).
    property string plainText
    // Set where the text's widths share out a row (a column of a two-column section): then
    // `leastWidth` is its widest word, drawn bold to be safe, which it asks not to be made
    // narrower than. Elsewhere it is not measured.
    property bool measured: false
    // A heading's level (1 to 3), which a screen reader says; 0 for any other text.
    property int headingLevel: 0
    readonly property real leastWidth: measured ? words.widestWord(styled.plainText) : 0

    signal linkClicked(string url)

    textFormat: TextEdit.MarkdownText
    wrapMode: TextEdit.Wrap
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    // A click leaves the keyboard where it is; a selection takes it, so Ctrl+C copies it and
    // selecting in another text clears this one.
    activeFocusOnPress: false
    activeFocusOnTab: false
    onSelectedTextChanged: if (styled.selectedText !== "" && !styled.activeFocus) styled.forceActiveFocus()
    color: Theme.ink
    // Selected as in the note body: the words in ink on the accent's soft tint.
    selectionColor: Theme.accentSoft
    selectedTextColor: Theme.ink
    font.pointSize: Theme.points(styled.fontSize)
    // Its Markdown reader paints links in the application's link colour; they take the theme's.
    readonly property color linkInk: Theme.accentInk
    onLinkInkChanged: linkPlaces.tint(styled.textDocument, styled.linkInk)
    onTextChanged: linkPlaces.tint(styled.textDocument, styled.linkInk)
    Component.onCompleted: linkPlaces.tint(styled.textDocument, styled.linkInk)
    Accessible.ignored: styled.plainText === ""
    Accessible.role: styled.headingLevel > 0 ? Accessible.Heading : Accessible.StaticText
    Accessible.name: styled.plainText
    onLinkActivated: (link) => styled.linkClicked(link)

    WordMetrics {
        id: words
        size: styled.fontSize
        font.family: styled.font.family
        font.pointSize: styled.font.pointSize
        font.bold: true
    }
    HoverHandler {
        cursorShape: styled.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
    }

    // Each link a control of its own over its words (its first line's, when it wraps), which
    // Tab reaches and a screen reader hears as a link; the places are read from the text's own
    // layout, so each lies over the words as drawn.
    LinkPlaces {
        id: linkPlaces
        document: styled.textDocument
    }
    Repeater {
        model: styled.plainText !== "" ? linkPlaces.places : []

        Pressable {
            objectName: "noteLink"
            required property var modelData

            x: modelData.x - 2
            y: modelData.y + (styled.verticalAlignment === TextEdit.AlignVCenter
                              ? Math.max(0, (styled.height - styled.contentHeight) / 2) : 0)
            width: modelData.width + 4
            height: modelData.height
            radius: 4
            Accessible.role: Accessible.Link
            Accessible.name: modelData.label
            onActivated: styled.linkClicked(modelData.url)
        }
    }
}
