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

    // One block or Pomodoro.
    Rectangle {
        width: options.width
        height: 44
        radius: 22
        color: Theme.inset
        Accessible.ignored: true
        Row {
            x: 4
            y: 4
            spacing: 4
            Repeater {
                model: [{ label: "One block", rounds: false }, { label: "Pomodoro", rounds: true }]
                Pressable {
                    id: mode
                    required property var modelData
                    readonly property bool chosen: options.view.pomodoro === mode.modelData.rounds
                    width: (options.width - 12) / 2
                    height: 36
                    radius: 18
                    bodyColor: chosen ? Theme.card : "transparent"
                    Accessible.name: mode.modelData.label
                    Accessible.ignored: !visible
                    Accessible.checkable: true
                    Accessible.checked: chosen
                    onActivated: options.useRounds(mode.modelData.rounds)
                    Text {
                        anchors.centerIn: parent
                        text: mode.modelData.label
                        color: mode.chosen ? Theme.ink : Theme.muted
                        font.pixelSize: 14
                        font.weight: 600
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: !visible
                    }
                }
            }
        }
    }

    // One block: a preset, or minutes typed in.
    Column {
        visible: !options.view.pomodoro
        width: options.width
        spacing: 8
        FocusCaption { width: parent.width; text: "MINUTES" }
        Row {
            spacing: 8
            Repeater {
                model: options.view.presets
                ChoiceChip {
                    required property int modelData
                    text: modelData + " min"
                    Accessible.name: modelData + " minutes"
                    Accessible.ignored: !visible
                    selected: options.view.minutes === modelData
                    onActivated: options.minutesChosen(modelData)
                }
            }
        }
        Row {
            spacing: 10
            FocusCaption {
                anchors.verticalCenter: parent.verticalCenter
                text: "OR SET"
            }
            TextField {
                width: 80
                height: 40
                label: "Minutes"
                text: options.view.minutesText
                onEdited: (text) => options.minutesTyped(text)
                onAccepted: options.start()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "min"
                color: Theme.muted
                font.pixelSize: 14
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
        }
    }

    // Pomodoro: the length of a focus block and the number of rounds.
    Column {
        visible: options.view.pomodoro
        width: options.width
        spacing: 8
        FocusCaption { width: parent.width; text: "FOCUS BLOCK" }
        Row {
            spacing: 8
            Repeater {
                model: options.view.presets
                ChoiceChip {
                    required property int modelData
                    text: modelData + " min"
                    Accessible.name: modelData + " minute focus blocks"
                    Accessible.ignored: !visible
                    selected: options.view.blockMinutes === modelData
                    onActivated: options.blockMinutesChosen(modelData)
                }
            }
        }
        FocusCaption { width: parent.width; text: "ROUNDS" }
        Row {
            spacing: 8
            Repeater {
                model: options.view.roundChoices
                ChoiceChip {
                    required property int modelData
                    text: String(modelData)
                    Accessible.name: modelData + " rounds"
                    Accessible.ignored: !visible
                    selected: options.view.rounds === modelData
                    onActivated: options.roundsChosen(modelData)
                }
            }
        }
        Text {
            width: parent.width
            text: options.view.summary
            wrapMode: Text.Wrap
            color: Theme.muted
            font.pixelSize: 13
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
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: options.view.sounds
                ChoiceChip {
                    required property focusSound modelData
                    text: modelData.label
                    Accessible.name: modelData.detail.length > 0
                                     ? modelData.label + ", " + modelData.detail : modelData.label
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
        font.pixelSize: 13
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }
    FocusPillButton {
        width: options.width
        height: 50
        primary: true
        icon: IconKind.Timer
        text: options.view.startText
        onActivated: options.start()
    }
    FocusPillButton {
        width: options.width
        text: "Not now"
        onActivated: options.closeRequested()
    }
}
