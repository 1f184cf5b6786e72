pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The saved calendar feeds of a signed-in planner: the address field with "Preview feed" (which
// saves a new address, up to five, and fetches it for review) and one row per saved feed.
Column {
    id: block

    required property importPreview preview
    required property RowModel feeds

    signal addressEdited(string text)
    signal previewFeed()
    signal refresh(string id)
    signal remove(string id)

    spacing: 10

    LabeledField {
        objectName: "feedAddressField"
        width: block.width
        label: "Saved calendar feed"
        placeholderText: "https://school.example.edu/calendar.ics"
        hintIsExample: true
        text: block.preview.feedAddress
        onEdited: (text) => block.addressEdited(text)
    }
    PushButton {
        objectName: "previewFeed"
        enabled: !block.preview.checkingFeed && block.preview.feedAddress !== ""
        primary: true
        text: block.preview.checkingFeed ? "Checking…" : "Preview feed"
        onActivated: block.previewFeed()
    }
    Repeater {
        model: block.feeds
        delegate: CalendarFeedRow {
            width: block.width
            onRefresh: (id) => block.refresh(id)
            onRemove: (id) => block.remove(id)
        }
    }
}
