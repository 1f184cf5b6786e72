import QtQuick
import QtTest
import QuillMark

// A message told to a screen reader keeps its words for one that reads them late: taken away
// with the line that showed them (quick add's reminder problem, gone as the typing goes on), they
// are still what the notification reads, never nothing; new words read as themselves.
Item {
    id: root

    width: 400
    height: 100

    Item {
        id: line
        width: 300
        height: 20

        Announcement { id: spoken }
    }

    FrameTestCase {
        name: "Announcement"
        when: windowShown

        function cleanup() {
            spoken.message = ""
            line.visible = true
        }

        function test_toldWordsStayForAReaderThatComesLate_data() {
            return [
                { tag: "its words cleared", hideLine: false },
                { tag: "its line gone with them", hideLine: true },
            ]
        }
        function test_toldWordsStayForAReaderThatComesLate(data) {
            const words = "Reminder Thu 7 Jan at 6:00 PM needs a due date and time after it."
            spoken.message = words
            tryCompare(spoken, "present", true, 5000)
            compare(spoken.Accessible.name, words)
            spoken.message = ""
            if (data.hideLine)
                line.visible = false
            compare(spoken.present, false, "out of the tree as its words go")
            compare(spoken.Accessible.name, words)
            line.visible = true
            spoken.message = "Reminder Fri 8 Jan."
            compare(spoken.Accessible.name, "Reminder Fri 8 Jan.")
        }
    }
}
