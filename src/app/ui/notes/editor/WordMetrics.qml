import QtQuick

// Measures the widest word of a text in its font: the narrowest a wrapped text asks to be laid
// out, so that it breaks no word. A word wider than ten letters' height (a link, say) is broken
// rather than widening everything beside it: it asks for no more than that.
FontMetrics {
    // The text's size in pixels.
    property real size: 15.5

    function widestWord(text) {
        let most = 0
        for (const word of text.split(/\s+/))
            most = Math.max(most, advanceWidth(word))
        return Math.ceil(Math.min(most, 10 * size))
    }
}
