import QtQuick
import QuillMark

// One row of the study list: an outline item or a search hit, in a card with its group caption
// above it. A question hides its answer until asked; a passage not found word for word in the
// note says so; Copy hands over the passage with its source.
Column {
    id: resultRow

    required property studyRow record
    readonly property studyRow row: record
    // Rows keep these for themselves: the list's data never resets them.
    property bool copied: false
    // The demo harness shows every answer.
    required property bool answersOpen
    property bool answerShown: resultRow.answersOpen

    // Copy asks the sheet to put this text on the clipboard.
    signal copyText(string text)

    spacing: 8

    SectionLabel {
        width: parent.width
        visible: resultRow.row.heading !== ""
        text: resultRow.row.heading
        font.pointSize: Theme.points(12)
        // One line: a caption wider than the list is cut at its edge.
        clip: true
    }
    Rectangle {
        objectName: "studyResultCard"
        width: parent.width
        height: cardColumn.implicitHeight + 28
        radius: 18
        color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)

        Column {
            id: cardColumn
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 8

            Text {
                width: parent.width
                text: resultRow.row.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.ink
                font.pixelSize: Theme.typeBody
                lineHeight: 1.25
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: resultRow.row.detail !== "" && resultRow.answerShown
                text: resultRow.row.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.success
                font.pixelSize: 15
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: !resultRow.row.quoted
                text: "Check this against the original."
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.warn
                font.pixelSize: Theme.typeCaption
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: parent.width
                height: 34

                Text {
                    anchors.left: parent.left
                    anchors.right: buttons.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: resultRow.row.page
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.muted
                    font.pixelSize: Theme.typeCaption
                    // A one-page note has no page to read out.
                    Accessible.ignored: text === ""
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8

                    PushButton {
                        objectName: "studyAnswerToggle"
                        visible: resultRow.row.detail !== ""
                        height: 34
                        labelSize: Theme.typeCaption
                        text: resultRow.answerShown ? "Hide answer" : "Show answer"
                        fill: Theme.accentSoft
                        ink: Theme.accentInk
                        onActivated: resultRow.answerShown = !resultRow.answerShown
                    }
                    PushButton {
                        objectName: "studyCopy"
                        height: 34
                        labelSize: Theme.typeCaption
                        text: resultRow.copied ? "Copied" : "Copy"
                        description: "Copy with its source"
                        // Every row's button has the one name: the passage beside it tells them
                        // apart.
                        Accessible.description: resultRow.row.text
                        fill: Theme.card
                        borderWidth: 1
                        borderColor: Theme.line
                        onActivated: {
                            resultRow.copyText(resultRow.row.citation)
                            resultRow.copied = true
                            // The name stays as the label turns, so the press would go unheard.
                            copiedTold.say("Copied")
                        }

                        Announcement {
                            id: copiedTold
                        }
                    }
                }
            }
        }
    }
}
