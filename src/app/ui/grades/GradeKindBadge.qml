import QtQuick
import QuillMark

// The small pill naming a grade's kind before its title: exams and quizzes in colours of their
// own, every other kind in the neutral pair.
Rectangle {
    id: badge

    required property string kind

    width: Math.ceil(label.implicitWidth) + 16
    height: 22
    radius: 11
    color: kind === "Exam" ? Theme.infoSoft : kind === "Quiz" ? Theme.warnSoft : Theme.inset
    Accessible.ignored: true

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.kind
        textFormat: Text.PlainText
        color: badge.kind === "Exam" ? Theme.info : badge.kind === "Quiz" ? Theme.warn : Theme.muted
        font.pixelSize: 12
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
