import QtQuick
import QuillMark

// Stands in for a page until its screen is built: the page's name where its content will be.
Item {
    id: page

    property string title

    Text {
        x: 40
        y: 44
        text: page.title
        color: Theme.ink
        font.pixelSize: 30
        font.weight: 600
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
