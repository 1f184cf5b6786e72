pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The score card of the grade form: a ring filled clockwise to score ÷ maximum, with "SCORE",
// the score field, "out of" and the maximum field inside it, and the hint under it.
Item {
    id: card

    required property string scoreText
    required property string maxText
    // Score ÷ maximum, 0 to 1.
    required property real fraction
    // Score ÷ maximum in whole percent, past 100 for extra credit.
    required property real percent

    signal scoreEdited(string text)
    signal maxEdited(string text)

    // The share the arc sweeps, held in single precision: a score of 1 of 500 comes out a hair
    // above the 0.002 below which no arc is drawn, and shows its short arc.
    readonly property real shownFraction: Math.fround(Math.max(0, Math.min(card.fraction, 0.9995)))

    implicitWidth: 276
    implicitHeight: 260 + hint.implicitHeight

    // The ring and what it holds, read as one progress indicator whose value is the score's
    // percentage (window/accessibility/progress_accessible): past full marks it is heard as the
    // note shows it, "105 percent", while the ring is drawn full.
    Item {
        id: ring
        readonly property real value: card.percent
        readonly property int from: 0
        readonly property int to: 100
        width: 248
        height: 248
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Score"

        // Drawn in C++ from the last fraction given: the toolkit's shape, made as the first digit
        // came and drawn through a layer, kept that digit's arc when the next came moments later.
        ProgressRing {
            objectName: "scoreRing"
            x: 5
            y: 5
            width: 238
            height: 238
            progress: card.shownFraction > 0.002 ? card.shownFraction : 0
            stroke: 18
            quadraticTrack: true
            trackColor: Theme.track
            arcColor: Theme.brandStrong
            Accessible.ignored: true
        }
        Column {
            x: 44
            anchors.verticalCenter: parent.verticalCenter
            width: 160
            spacing: 6
            Text {
                width: 160
                horizontalAlignment: Text.AlignHCenter
                text: "SCORE"
                textFormat: Text.PlainText
                color: Theme.faint
                font.pixelSize: 12
                font.weight: 700
                font.letterSpacing: 1.4
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            TextField {
                objectName: "scoreField"
                x: 10
                width: 140
                height: 62
                fontSize: 40
                fontWeight: Font.Bold
                alignment: TextInput.AlignHCenter
                label: "Score earned"
                placeholderText: "\u2013"
                text: card.scoreText
                validator: RegularExpressionValidator { regularExpression: /[0-9]*[.]?[0-9]*/ }
                onEdited: (text) => card.scoreEdited(text)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: 40
                spacing: 8
                Text {
                    height: 40
                    verticalAlignment: Text.AlignVCenter
                    text: "out of"
                    textFormat: Text.PlainText
                    color: Theme.muted
                    font.pixelSize: Theme.typeDetail
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                TextField {
                    objectName: "maxField"
                    width: 84
                    height: 40
                    fontSize: 17
                    fontWeight: Font.DemiBold
                    alignment: TextInput.AlignHCenter
                    label: "Maximum score"
                    text: card.maxText
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*[.]?[0-9]*/ }
                    onEdited: (text) => card.maxEdited(text)
                }
            }
        }
    }
    Text {
        id: hint
        y: 260
        width: 248
        horizontalAlignment: Text.AlignHCenter
        text: "Type the exact score and maximum"
        textFormat: Text.PlainText
        color: Theme.muted
        font.pixelSize: Theme.typeCaption
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
