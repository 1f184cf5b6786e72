pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The OVERALL GPA card: the term, the GPA out of 4.0, what it is based on, and the GPA the
// student would reach by meeting every goal. It only shows; it takes no input.
Item {
    id: card

    required property string term
    required property string gpa
    required property string summary
    required property string projected

    implicitHeight: column.implicitHeight + 48

    DropShadow {
        target: face
        offsetY: 14
        blur: 30
        radius: Theme.radiusLargeCard
        color: Theme.dark ? "transparent" : Theme.accentShadow
    }
    GradientBox {
        id: face
        width: card.width
        height: card.height
        radius: Theme.radiusLargeCard
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        // The pale disc over the top right, cut by the card's rounded shape.
        disc: Qt.rect(card.width * 0.52, -card.width * 0.24, card.width * 0.6, card.width * 0.6)
        discColor: Theme.white6
        Accessible.ignored: true
    }
    Column {
        id: column
        x: 24
        y: 24
        width: card.width - 48
        spacing: 12

        Item {
            width: column.width
            height: Math.max(caption.implicitHeight, termText.implicitHeight)
            Text {
                id: caption
                text: "OVERALL GPA"
                textFormat: Text.PlainText
                color: Theme.white
                font.pointSize: Theme.points(12.5)
                font.weight: 700
                font.letterSpacing: 2
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: termText
                anchors.right: parent.right
                width: Math.min(implicitWidth, parent.width - caption.implicitWidth - 12)
                visible: text.length > 0
                text: card.term
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                textFormat: Text.PlainText
                color: Theme.white
                font.pointSize: Theme.points(12.5)
                font.weight: 700
                font.letterSpacing: 2
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
        Row {
            spacing: 8
            Text {
                id: gpaText
                text: card.gpa
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: 64
                font.weight: 700
                font.letterSpacing: -1.9
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                height: gpaText.height
                verticalAlignment: Text.AlignBottom
                bottomPadding: 12
                text: "/ 4.0"
                textFormat: Text.PlainText
                color: Theme.white
                font.pixelSize: 18
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            width: column.width
            text: card.summary
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.white
            font.pixelSize: Theme.typeBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Repeater {
            model: (card.projected.length > 0) ? 1 : 0
            delegate: Rectangle {
                width: column.width
                height: Math.max(projectedLabel.implicitHeight, projectedValue.implicitHeight) + 20
                radius: 14
                color: Theme.black22
                Text {
                    id: projectedLabel
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 28 - projectedValue.implicitWidth
                    text: "Projected if you hit every goal"
                    textFormat: Text.PlainText
                    color: Theme.white
                    font.pointSize: Theme.points(13.5)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    id: projectedValue
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    y: 10
                    text: card.projected
                    textFormat: Text.PlainText
                    color: Theme.white
                    font.pixelSize: 20
                    font.weight: 700
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
