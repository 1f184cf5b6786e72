import QtQuick
import QuillMark

// A message spoken once as it appears, wherever the keyboard is: a notification to assistive
// technology (AnnouncedItem), of no size; its owner draws the words and keeps its own copy of them
// out of the tree, so they are not read twice. It is a child of the item that shows its words, so
// that it comes and goes with them.
AnnouncedItem {
    id: spoken

    // Which happening the words tell of, for words that can stay the same from one to the next (a
    // second save, the same task completed again): a new one is told again. Words that change
    // with it are told as they come, once for both.
    property int occasion: 0
    property int toldOccasion: -1
    property bool wordsChanged: false

    width: 0
    height: 0
    Accessible.role: Accessible.Notification
    Accessible.name: heard
    // In the tree only while it shows words it has told (AnnouncedItem.present).
    Accessible.ignored: !present

    Component.onCompleted: spoken.toldOccasion = spoken.occasion
    onMessageChanged: {
        spoken.wordsChanged = true
        tellSoon.restart()
    }
    onOccasionChanged: tellSoon.restart()
    // Once the moment's changes are done: the words and their occasion often change together.
    Timer {
        id: tellSoon
        interval: 0
        onTriggered: {
            const retell = !spoken.wordsChanged && spoken.toldOccasion !== spoken.occasion
            spoken.wordsChanged = false
            spoken.toldOccasion = spoken.occasion
            if (retell)
                spoken.say(spoken.message)
        }
    }
}
