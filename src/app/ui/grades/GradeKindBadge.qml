import QtQuick
import QuillMark

// The small pill naming a grade's kind before its title: exams in the warning pair and quizzes
// in the information pair, as the Tasks page's kind badges, every other kind in the neutral one.
Rectangle {
    id: badge

    required property string kind

    width: Math.ceil(label.implicitWidth) + 16
    height: 22
    radius: 11
    objectName: "gradeKindBadge"
    color: kind === "Exam" ? Theme.warnSoft : kind === "Quiz" ? Theme.infoSoft : Theme.track
    Accessible.ignored: true

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.kind
        textFormat: Text.PlainText
        objectName: "gradeKindLabel"
        color: badge.kind === "Exam" ? Theme.warn : badge.kind === "Quiz" ? Theme.info : Theme.muted
        font.pixelSize: 12
        font.weight: 700
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
