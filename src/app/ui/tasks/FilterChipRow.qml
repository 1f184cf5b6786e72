import QtQuick
import QuillMark

// A sideways-scrolling row of filter chips over a (key, label) model; the chip whose key is
// `selected` shows as chosen. The row lives in the Tasks page's list header, where a bound
// delegate cannot be made in this Qt, so the delegate reads the row by id.
// qmllint disable unqualified
Flickable {
    id: strip

    required property RowModel chips
    required property string selected

    signal chosen(string value)

    height: 40
    contentWidth: chipRow.implicitWidth
    contentHeight: 40
    clip: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds

    Row {
        id: chipRow
        spacing: 8

        Repeater {
            model: strip.chips

            delegate: FilterChip {
                required property string key
                required property string label

                text: label
                selected: key === strip.selected
                onActivated: strip.chosen(key)
                // Tabbing onto a chip past the edge brings it into view.
                onActiveFocusChanged: {
                    if (activeFocus) {
                        if (x < strip.contentX)
                            strip.contentX = x
                        else if (x + width > strip.contentX + strip.width)
                            strip.contentX = Math.min(x + width - strip.width,
                                                      Math.max(0, strip.contentWidth - strip.width))
                    }
                }
            }
        }
    }
}
