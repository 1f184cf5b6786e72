pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The name form under the student pass: "You", what the name is for, the name field and Save,
// with the saved notice beside it. Each edit goes to the profile draft; Save stores the name.
SettingsCardFrame {
    id: section

    readonly property signInState record: MainWindow.signInState

    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: Math.max(0, section.width - 48)
        spacing: 14

        Text {
            width: column.width
            text: "You"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.pointSize: Theme.points(19)
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: column.width
            text: "The name on your Student Pass and in Today's greeting."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.muted
            font.pointSize: Theme.points(14)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        LabeledField {
            objectName: "profileNameField"
            width: column.width
            label: "Your name"
            placeholderText: "What should QuillMark call you?"
            text: section.record.draftUsername
            onEdited: (text) => MainWindow.profileFieldEdited("username", text)
        }
        Item {
            id: saveRow
            width: column.width
            height: Math.max(44, noticeRepeater.count > 0 ? noticeRepeater.itemAt(0).height : 0)

            PushButton {
                id: saveButton
                objectName: "profileNameSave"
                width: minimumWidth
                height: Theme.controlHeight
                text: "Save"
                fill: Theme.brandStrong
                ink: Theme.white
                onActivated: MainWindow.saveProfileName()
            }
            Repeater {
                id: noticeRepeater
                model: section.record.settingsNotice !== "" ? 1 : 0
                delegate: SuccessNotice {
                    x: saveButton.width + 14
                    width: Math.min(preferredWidth, Math.max(0, saveRow.width - x))
                    height: Math.max(44, implicitHeight)
                    text: section.record.settingsNotice
                    occasion: section.record.settingsNoticeCount
                }
            }
        }
    }
}
