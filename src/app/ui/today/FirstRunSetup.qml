import QtQuick
import QuillMark

// What Today shows while the planner has no current class: a hero card with the three ways to
// start (import the school's schedule, add a class by hand, load a sample week), three cards
// saying how the planner works, and the quote box. Every block is min(page width - 96, 640)
// wide and sits at the left; the quote box is the Today page's own quote block.
Column {
    id: setup

    // The width of the page area the Today page is laid out in.
    required property real pageWidth
    required property todayExtrasPanel extras

    signal importSchedule()
    signal addClassManually()
    signal trySampleWeek()
    signal editQuotes()
    signal quotesTextEdited(string text)
    signal saveQuotes()
    signal cancelQuotesEdit()

    readonly property real blockWidth: Math.max(0, Math.min(pageWidth - 96, 640))

    topPadding: 32
    spacing: 16

    Item {
        id: hero
        width: setup.blockWidth
        height: heroColumn.implicitHeight

        DropShadow {
            target: heroCard
            offsetY: 14
            blur: 30
            radius: Theme.radiusLargeCard
            color: Theme.dark ? "transparent"
                              : Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.28)
        }
        GradientBox {
            id: heroCard
            anchors.fill: parent
            radius: Theme.radiusLargeCard
            angle: 135
            startColor: Theme.brandStrong
            endColor: Theme.brandDarkest
            // The pale circle over the top right, cut by the card's rounded shape.
            disc: Qt.rect(0.52 * setup.blockWidth, -0.24 * setup.blockWidth, 0.6 * setup.blockWidth,
                          0.6 * setup.blockWidth)
            discColor: Theme.white6
            Accessible.ignored: true
        }

        Column {
            id: heroColumn
            x: 24
            width: setup.blockWidth - 48
            topPadding: 28
            bottomPadding: 28
            spacing: 6

            Text {
                objectName: "firstRunTitle"
                width: parent.width
                text: "Skip the typing"
                textFormat: Text.PlainText
                color: Theme.white
                font.pointSize: Theme.points(24)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: "Your school already has your timetable. Bring it over and QuillMark takes it "
                      + "from there, your week, your deadlines, and a nudge before each one."
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.white
                font.pointSize: Theme.points(15)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item { width: 1; height: 14 }
            Pressable {
                objectName: "importScheduleButton"
                width: Math.max(setup.blockWidth - 48, importLabel.implicitWidth + 40)
                height: 48
                radius: 24
                bodyColor: Theme.white
                hoverTint: true
                tintColor: Theme.brandDarkest
                // On the hero card's brand gradient, as the links under it.
                ringColor: Theme.white
                ringGapColor: Theme.charcoal
                Accessible.name: "Import your school's calendar, a CSV, or a pasted timetable"
                onActivated: setup.importSchedule()

                Text {
                    id: importLabel
                    anchors.centerIn: parent
                    text: "Import my schedule"
                    textFormat: Text.PlainText
                    color: Theme.brandDarkest
                    font.pointSize: Theme.points(16)
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            HeroLinkButton {
                objectName: "addClassButton"
                width: parent.width
                label: "Add a class manually"
                description: "Add a class manually"
                onActivated: setup.addClassManually()
            }
            HeroLinkButton {
                objectName: "sampleWeekButton"
                width: parent.width
                label: "Or try a sample week"
                description: "Fill the planner with a sample week"
                onActivated: setup.trySampleWeek()
            }
            Text {
                objectName: "sampleWeekError"
                width: parent.width
                topPadding: 4
                visible: text.length > 0
                text: setup.extras.sampleWeekError
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.white
                font.pointSize: Theme.points(14)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }

    Column {
        width: setup.blockWidth
        spacing: 10

        StepCard {
            width: setup.blockWidth
            number: "1"
            title: "Import or add your classes"
            body: "Drop in your school's calendar file, or type a class in, about 20 seconds each."
        }
        StepCard {
            width: setup.blockWidth
            number: "2"
            title: "Your week fills in"
            body: "See today at a glance, and open the week on Today to plan ahead."
        }
        StepCard {
            width: setup.blockWidth
            number: "3"
            title: "Get reminded"
            body: "A heads-up before class starts, and before work is due."
        }
        Item { width: 1; height: 4 }
        QuotesBlock {
            width: setup.blockWidth
            extras: setup.extras
            onEditQuotes: setup.editQuotes()
            onQuotesTextEdited: (text) => setup.quotesTextEdited(text)
            onSaveQuotes: setup.saveQuotes()
            onCancelQuotesEdit: setup.cancelQuotesEdit()
        }
    }

    // Inline components do not see this file's ids: their hosts give them their widths.
    // A see-through 36 px pill on the hero card that turns white at 30 % under the pointer.
    component HeroLinkButton: Pressable {
        id: link

        required property string label
        required property string description

        height: Theme.chipHeight
        radius: Theme.radiusChip
        // A darkening layer: white over a lightening one would fall below 4.5:1.
        bodyColor: hovered ? Theme.black16 : "transparent"
        // On the hero card's brand gradient.
        ringColor: Theme.white
        ringGapColor: Theme.charcoal
        Accessible.name: description

        Text {
            anchors.centerIn: parent
            text: link.label
            textFormat: Text.PlainText
            color: Theme.white
            font.pointSize: Theme.points(14.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // One numbered step: the badge at the top left, the title over the wrapped body.
    component StepCard: Item {
        id: step

        required property string number
        required property string title
        required property string body

        height: Math.max(28, texts.implicitHeight) + 28

        DropShadow {
            target: stepFrame
            offsetY: 12
            blur: 32
            radius: 20
            color: Theme.hairline
        }
        Rectangle {
            id: stepFrame
            anchors.fill: parent
            radius: 20
            color: Theme.glass
            border.width: 1
            border.color: Theme.highlight
            Accessible.ignored: true
        }
        Rectangle {
            x: 16
            y: 14
            width: 28
            height: 28
            radius: 14
            color: Theme.accentSoft
            Accessible.ignored: true

            Text {
                anchors.centerIn: parent
                text: step.number
                textFormat: Text.PlainText
                color: Theme.accentInk
                font.pointSize: Theme.points(13)
                font.weight: 700
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Column {
            id: texts
            x: 56
            y: 14
            width: step.width - 72
            spacing: 2

            Text {
                width: parent.width
                text: step.title
                textFormat: Text.PlainText
                color: Theme.ink
                font.pointSize: Theme.points(15)
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: step.body
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Theme.muted
                font.pointSize: Theme.points(14)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
