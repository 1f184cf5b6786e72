pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// Setting a session up: one block or Pomodoro rounds, the minutes (a preset or typed), the
// focus block and rounds, the sound, then Start or "Not now".
Column {
    id: options

    required property focusView view

    signal useRounds(bool on)
    signal minutesChosen(int minutes)
    signal minutesTyped(string text)
    signal blockMinutesChosen(int minutes)
    signal roundsChosen(int rounds)
    signal soundChosen(string key)
    signal start()
    signal closeRequested()

    spacing: 14

    // One block or Pomodoro: each option its label's width and half of what the two leave.
    Rectangle {
        id: modeChoice
        width: options.width
        height: Theme.controlHeight
        radius: 14
        color: Theme.track
        Accessible.ignored: true

        readonly property real labelsWidth: oneBlockWidth.advanceWidth + pomodoroWidth.advanceWidth
        readonly property real share: Math.max(0, (width - 12 - labelsWidth) / 2)

        TextMetrics {
            id: oneBlockWidth
            font.pointSize: Theme.points(13.5)
            font.weight: 600
            text: "One block"
        }
        TextMetrics {
            id: pomodoroWidth
            font: oneBlockWidth.font
            text: "Pomodoro"
        }
        Row {
            objectName: "modeOptions"
            x: 4
            y: 4
            spacing: 4
            Repeater {
                model: [{ label: "One block", rounds: false }, { label: "Pomodoro", rounds: true }]
                Item {
                    id: option
                    required property var modelData
                    readonly property bool chosen: options.view.pomodoro === option.modelData.rounds
                    width: (option.modelData.rounds ? pomodoroWidth : oneBlockWidth).advanceWidth
                           + modeChoice.share
                    height: 36

                    Pressable {
                        id: mode
                        width: option.width
                        height: 36
                        radius: 11
                        bodyColor: option.chosen ? Theme.card : "transparent"
                        Accessible.name: option.modelData.label
                        Accessible.ignored: !visible
                        Accessible.checkable: true
                        Accessible.checked: option.chosen
                        onActivated: options.useRounds(option.modelData.rounds)

                        // The chosen option stands a little off the frame, in light mode; the
                        // shadow is inside the option, so that a press shrinks it with it.
                        HoverShadow {
                            card: mode
                            restOffset: 0
                            restBlur: 4
                            hoverBlur: 4
                            color: option.chosen ? Theme.hairline : "transparent"
                        }
                        Text {
                            objectName: "modeLabel"
                            anchors.centerIn: parent
                            text: option.modelData.label
                            color: option.chosen ? Theme.ink : Theme.muted
                            font: oneBlockWidth.font
                            textFormat: Text.PlainText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            Accessible.ignored: !visible
                        }
                    }
                }
            }
        }
    }

    // One block: a preset, or minutes typed in.
    Column {
        visible: !options.view.pomodoro
        width: options.width
        spacing: 12
        FocusChipRow {
            objectName: "minutePresets"
            width: parent.width
            values: options.view.presets
            chosen: options.view.minutes
            unit: "min"
            spoken: " minutes"
            onPicked: (value) => {
                options.minutesChosen(value)
                minutesField.text = options.view.minutesText
            }
        }
        Row {
            id: typedRow
            width: parent.width
            spacing: 10
            FocusCaption {
                id: orSet
                anchors.verticalCenter: parent.verticalCenter
                text: "OR SET"
                font.letterSpacing: 0
            }
            TextField {
                id: minutesField
                objectName: "minutesField"
                width: Math.max(72, typedRow.width - orSet.implicitWidth - unitText.implicitWidth - 20)
                height: 40
                label: "Minutes"
                text: options.view.minutesText
                digitsTyped: true
                onEdited: (text) => options.minutesTyped(text)
            }
            Text {
                id: unitText
                anchors.verticalCenter: parent.verticalCenter
                text: "min"
                color: Theme.muted
                font.pointSize: Theme.points(13.5)
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
        }
    }

    // Pomodoro: the length of a focus block and the number of rounds.
    Column {
        visible: options.view.pomodoro
        width: options.width
        spacing: 10
        FocusCaption { width: parent.width; text: "FOCUS BLOCK" }
        FocusChipRow {
            objectName: "blockPresets"
            width: parent.width
            values: options.view.presets
            chosen: options.view.blockMinutes
            unit: "min"
            spoken: " minute focus blocks"
            onPicked: (value) => options.blockMinutesChosen(value)
        }
        FocusCaption { width: parent.width; text: "ROUNDS" }
        FocusChipRow {
            objectName: "roundChoices"
            width: parent.width
            values: options.view.roundChoices
            chosen: options.view.rounds
            spoken: " rounds"
            onPicked: (value) => options.roundsChosen(value)
        }
        Text {
            objectName: "pomodoroSummary"
            width: parent.width
            text: options.view.summary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.muted
            font.pixelSize: Theme.typeCaption
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !options.view.pomodoro
        }
    }

    Column {
        width: options.width
        spacing: 8
        FocusCaption { width: parent.width; text: "SOUND" }
        Row {
            id: soundRow
            objectName: "soundChoices"
            width: parent.width
            spacing: 8
            // Each chip keeps its label's width and takes an equal share of what is left.
            readonly property real natural: {
                let sum = 0
                for (let i = 0; i < sounds.count; ++i) {
                    const chip = sounds.itemAt(i)
                    if (chip)
                        sum += chip.minimumWidth
                }
                return sum
            }
            readonly property real share: sounds.count > 0
                ? Math.max(0, (width - spacing * (sounds.count - 1) - natural) / sounds.count) : 0
            Repeater {
                id: sounds
                model: options.view.sounds
                SoundChoiceChip {
                    required property focusSound modelData
                    sound: modelData
                    width: minimumWidth + soundRow.share
                    Accessible.ignored: !visible
                    selected: options.view.sound === modelData.key
                    onActivated: options.soundChosen(modelData.key)
                }
            }
        }
    }
    Text {
        visible: options.view.soundError.length > 0
        width: options.width
        text: options.view.soundError
        wrapMode: Text.Wrap
        color: Theme.dangerInk
        font.pixelSize: Theme.typeCaption
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    // Both fill the column, and grow past its right edge only for a label that does not fit.
    FocusPillButton {
        objectName: "focusStart"
        width: Math.max(options.width, implicitWidth)
        height: 50
        primary: true
        icon: IconKind.Timer
        text: options.view.startText
        onActivated: options.start()
    }
    FocusPillButton {
        width: Math.max(options.width, implicitWidth)
        text: "Not now"
        onActivated: options.closeRequested()
    }
}
