pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The overview card at the top of Term & finals: the term's name and where it stands, a track
// of the days gone, the start, finals and end dates, and the days left. A dark card in either
// theme; it only shows.
Rectangle {
    id: card

    readonly property signInState record: MainWindow.signInState
    readonly property real inner: Math.max(0, width - 48)

    implicitHeight: column.implicitHeight + 48
    radius: Theme.radiusLargeCard
    color: Theme.deepSurface
    border.width: Theme.dark ? 1 : 0
    border.color: Theme.highlight
    Accessible.role: Accessible.StaticText
    // Without a state line its comma goes too, as the profile card's summary leaves it out.
    Accessible.name: record.heroTermTitle
                     + (record.heroTermDetail !== "" ? ", " + record.heroTermDetail : "")
                     + ". " + record.semesterLine

    Column {
        id: column
        x: 24
        y: 24
        width: card.inner
        spacing: 14

        Item {
            width: column.width
            height: Math.max(title.implicitHeight, detail.implicitHeight)

            Text {
                id: title
                width: Math.max(0, column.width - (detail.text !== "" ? detail.implicitWidth + 12 : 0))
                anchors.verticalCenter: parent.verticalCenter
                text: card.record.heroTermTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.white
                font.pointSize: Theme.points(22)
                font.weight: 700
                font.letterSpacing: -0.44
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: detail
                x: column.width - implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                text: card.record.heroTermDetail
                textFormat: Text.PlainText
                color: Theme.brandLight
                font.pointSize: Theme.points(15)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: text === ""
            }
        }
        Rectangle {
            objectName: "termTrack"
            width: column.width
            height: 10
            radius: 5
            color: Theme.white22
            Accessible.ignored: true

            Rectangle {
                objectName: "termFill"
                visible: card.record.hasTermFraction
                height: 10
                radius: 5
                width: Math.max(10, Math.max(0, Math.min(1, card.record.termFraction)) * parent.width)
                color: Theme.brand
                Accessible.ignored: true
            }
        }
        Row {
            width: column.width
            spacing: 8

            Repeater {
                model: [
                    { text: card.record.semesterStart, align: Text.AlignLeft },
                    { text: card.record.semesterFinals, align: Text.AlignHCenter },
                    { text: card.record.semesterEnd, align: Text.AlignRight }
                ]
                delegate: Text {
                    required property var modelData
                    width: (column.width - 16) / 3
                    text: modelData.text
                    horizontalAlignment: modelData.align
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.white82
                    font.pointSize: Theme.points(13)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
        Text {
            width: column.width
            text: card.record.semesterLine
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.white
            font.pointSize: Theme.points(15)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
