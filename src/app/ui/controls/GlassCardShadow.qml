import QtQuick
import QuillMark

// The glass card of the Today, Week, Grades and Settings screens, drawn by its own shadow: the
// glass fill and light edge over a soft shadow 12 px below, one layer where a rectangle over a
// shadow would be two. Declare it just before the card's item, which then draws nothing itself;
// a long card also takes the page's scrolling view as `viewport`.
DropShadow {
    offsetY: 12
    blur: 32
    radius: Theme.radiusCard
    color: Theme.hairline
    cardColor: Theme.glass
    cardBorderColor: Theme.highlight
    cardBorderWidth: 1
}
