pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The grading scale of Settings: which scale turns each class's percentage into a letter and
// grade points (the standard one, the simple one or the student's own, edited here), and a way
// to the Grades page. A root: it reads the window's records and calls its actions itself.
Item {
    id: section

    readonly property signInState record: MainWindow.signInState
    readonly property string scaleId: record.scaleName
    property bool shown: false

    implicitHeight: column.implicitHeight + 48
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation {
            duration: Theme.reduceMotion ? 120 : 180
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.easeOutCurve
        }
    }
    Component.onCompleted: shown = true

    GradesGlassCard {
        anchors.fill: parent
    }
    Column {
        id: column
        x: 24
        y: 24
        width: section.width - 48
        spacing: 14

        Text {
            width: column.width
            text: "Grading scale"
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.ink
            font.pixelSize: Theme.typeCardHeading
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: column.width
            text: "Turns each class's percentage into a letter and grade points for your GPA."
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        SegmentedChoice {
            objectName: "scalePresets"
            width: column.width
            label: "Grading scale"
            options: [
                { label: "A / A\u2212", fill: Theme.inset, ink: Theme.ink },
                { label: "A / B / C", fill: Theme.inset, ink: Theme.ink },
                { label: "Custom", fill: Theme.inset, ink: Theme.ink }
            ]
            selectedIndex: section.scaleId === "standard" ? 0 : section.scaleId === "simple" ? 1 : 2
            onChosen: (index) => MainWindow.setGradingScale(index === 0 ? "standard" : index === 1 ? "simple" : "custom")
        }
        Text {
            width: column.width
            visible: section.scaleId !== "custom"
            text: section.record.scaleDescription
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Repeater {
            model: (section.scaleId === "custom") ? 1 : 0
            delegate: GradingScaleEditor {
                width: column.width
                bands: MainWindow.scaleRows
                summary: MainWindow.scaleEditor
                onAddBand: MainWindow.addScaleBand()
                onBandEdited: (index, field, value) => MainWindow.scaleBandEdited(field, index, value)
                onRemoveBand: (index) => MainWindow.removeScaleBand(index)
                onBandDone: MainWindow.scaleBandDone()
                onStartFrom: (preset) => MainWindow.chooseScalePreset(preset)
            }
        }
        PressButton {
            id: openGrades
            objectName: "openGrades"
            width: openLabel.implicitWidth + 24
            height: 36
            outlineRadius: 18
            bodyColor: openGrades.hovered ? Theme.accentSoft : "transparent"
            Accessible.name: "Open Grades"
            onActivated: MainWindow.goToPage(PageId.Grades)
            Text {
                id: openLabel
                anchors.centerIn: parent
                text: "Open Grades \u203A"
                textFormat: Text.PlainText
                color: Theme.accentInk
                font.pixelSize: Theme.typeLabel
                font.weight: 600
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
