import QtQuick
import QuillMark

// The "EXAM" / "QUIZ" capsule in front of an open exam or quiz.
Rectangle {
    id: badge
    objectName: "taskKindBadge"

    required property string kind

    readonly property bool exam: badge.kind === "exam"

    implicitWidth: label.implicitWidth + 14
    implicitHeight: 22
    width: implicitWidth
    height: 22
    radius: 11
    color: badge.exam ? Theme.warnSoft : Theme.infoSoft

    Text {
        id: label
        objectName: "taskKindLabel"
        anchors.centerIn: parent
        text: badge.exam ? "EXAM" : "QUIZ"
        textFormat: Text.PlainText
        color: badge.exam ? Theme.warn : Theme.info
        font.pointSize: Theme.points(10.5)
        font.weight: 700
        font.letterSpacing: 0.3
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !badge.visible
    }
}
