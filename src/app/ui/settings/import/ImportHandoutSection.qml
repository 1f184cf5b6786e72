import QtQuick
import QuillMark

// "Import a handout": opens the handout import, where a syllabus or assignment sheet is read
// for dated work.
FadeInCard {
    id: section

    title: "Import a handout"
    iconKind: IconKind.Document
    intro: "A syllabus or assignment sheet, as a PDF or text. QuillMark finds the dated work in it "
           + "and keeps the text as a note."

    PushButton {
        objectName: "importHandout"
        fill: Theme.accentSoft
        ink: Theme.accentInk
        text: "Import a handout"
        icon: IconKind.Download
        onActivated: HandoutActions.handoutOpen()
    }
}
