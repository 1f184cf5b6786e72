import QtQuick
import QtQuick.Layouts
import QuillMark

// Cancel and the add button at the right end; the add button names what it adds and is
// inert, at half strength, while the draft cannot be added yet.
RowLayout {
    id: footer

    required property capturePanel panel

    signal cancel()
    signal commit()

    spacing: 8
    Layout.preferredHeight: Theme.controlHeight

    Item {
        Layout.fillWidth: true
    }
    PushButton {
        objectName: "quickAddCancel"
        text: "Cancel"
        fill: Theme.accentSoft
        ink: Theme.accentInk
        onActivated: footer.cancel()
    }
    PushButton {
        objectName: "quickAddPrimary"
        enabled: footer.panel.canAdd
        activeFocusOnTab: enabled
        icon: IconKind.Plus
        text: footer.panel.addLabel.length > 0 ? footer.panel.addLabel : "Add assignment"
        primary: true
        onActivated: if (footer.panel.canAdd) footer.commit()
    }
}
