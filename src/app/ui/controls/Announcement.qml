import QtQuick
import QuillMark

// A message spoken once as it appears, wherever the keyboard is: a notification to assistive
// technology (AnnouncedItem), of no size; its owner draws the words and keeps its own copy of them
// out of the tree, so they are not read twice.
AnnouncedItem {
    id: spoken

    width: 0
    height: 0
    Accessible.role: Accessible.Notification
    Accessible.name: text
    // Out of the tree while it says nothing. Left out too while it is hidden: the moment it shows,
    // Qt's bridge would announce its showing as well, and the message would be spoken twice.
    Accessible.ignored: !visible || text.length === 0
}
