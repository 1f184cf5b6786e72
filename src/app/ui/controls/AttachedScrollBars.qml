import QtQuick
import QtQuick.Controls as QQC

// The toolkit's vertical and horizontal scroll bars, attached to `flickable` as if declared on
// it. A page loads this once it has been drawn: at rest the bars show nothing, and its first
// frame then does without the controls module.
Item {
    id: bars

    required property Flickable flickable

    // Made with no parent item, so that attaching places them on the flickable.
    property QQC.ScrollBar vertical: QQC.ScrollBar {}
    property QQC.ScrollBar horizontal: QQC.ScrollBar {}

    Component.onCompleted: {
        bars.flickable.QQC.ScrollBar.vertical = bars.vertical
        bars.flickable.QQC.ScrollBar.horizontal = bars.horizontal
    }
}
