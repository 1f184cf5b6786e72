import QtQuick

// Measures the widest word of a text in its font: the narrowest a wrapped text can be laid out
// without breaking a word.
FontMetrics {
    function widestWord(text) {
        let most = 0
        for (const word of text.split(/\s+/))
            most = Math.max(most, advanceWidth(word))
        return Math.ceil(most)
    }
}
