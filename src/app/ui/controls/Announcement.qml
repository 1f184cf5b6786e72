import QtQuick
import QuillMark

// A message spoken once as it appears, wherever the keyboard is: a notification to assistive
// technology (AnnouncedItem), of no size; its owner draws the words and keeps its own copy of them
// out of the tree, so they are not read twice. It is a child of the item that shows its words, so
// that it comes and goes with them.
AnnouncedItem {
    id: spoken

    width: 0
    height: 0
    Accessible.role: Accessible.Notification
    Accessible.name: message
    // In the tree only while it shows words it has told (AnnouncedItem.present).
    Accessible.ignored: !present
}
