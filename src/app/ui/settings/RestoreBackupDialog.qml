pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QuillMark

// What a chosen backup would change, before anything is written: the file, the check's
// warnings, the plan's lines, Merge or Replace everything, and why the last attempt failed.
SheetFrame {
    id: sheet

    readonly property restorePlan plan: MainWindow.restorePlan

    // Replace's warning and the plan's lines, each ending as a sentence, as one thing to hear.
    function spokenPlan(): string {
        const lines = sheet.plan.planLines
        let words = explanation.text
        for (let i = 0; i < lines.length; ++i)
            words += " " + lines[i] + (/[.!?]$/.test(lines[i]) ? "" : ".")
        return words
    }

    title: "Restore from backup"
    maxWidth: 600
    bodySpacing: 14
    onCloseRequested: MainWindow.closeSheet()

    Text {
        objectName: "restoreSummary"
        width: sheet.fullWidth
        text: sheet.plan.backupDate !== "" ? sheet.plan.fileName + " · exported " + sheet.plan.backupDate
                                           : sheet.plan.fileName
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Repeater {
        model: sheet.plan.notices
        delegate: Text {
            required property string modelData
            width: sheet.fullWidth
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Theme.warn
            font.pixelSize: Theme.typeDetail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Rectangle {
        objectName: "planBox"
        width: sheet.fullWidth
        height: Math.max(32, planLines.implicitHeight + 32)
        radius: 16
        color: Qt.rgba(Theme.track.r, Theme.track.g, Theme.track.b, Theme.opacityWell)
        Accessible.ignored: true

        Column {
            id: planLines
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 6

            Repeater {
                model: sheet.plan.planLines
                delegate: Text {
                    required property string modelData
                    width: planLines.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: Theme.ink
                    font.pixelSize: Theme.typeBody
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
    SegmentedChoice {
        objectName: "restoreMode"
        // The selected option's outline stands 4 px outside it; the body clips at the lane.
        x: 4
        width: sheet.fullWidth - 8
        label: "Restore"
        options: [
            { label: "Merge", fill: Theme.inset, ink: Theme.ink },
            { label: "Replace everything", fill: Theme.inset, ink: Theme.ink }
        ]
        selectedIndex: sheet.plan.replace ? 1 : 0
        onChosen: (index) => MainWindow.setRestoreMerge(index !== 1)
    }
    Text {
        id: explanation
        objectName: "restoreExplanation"
        width: sheet.fullWidth
        text: sheet.plan.replace
              ? "Replace makes this device match the file exactly: anything not in it is removed."
              : "Merge adds what's missing and updates what changed. Nothing only on this device is removed."
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: Theme.muted
        font.pixelSize: Theme.typeDetail
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        // Replace's warning is spoken instead, with what the plan now removes.
        Accessible.ignored: sheet.plan.replace

        Announcement {
            message: sheet.plan.replace ? sheet.spokenPlan() : ""
        }
    }
    Repeater {
        model: sheet.plan.message !== "" ? 1 : 0
        delegate: ErrorNotice {
            width: sheet.fullWidth
            message: sheet.plan.message
            occasion: sheet.plan.messageCount
        }
    }

    footer: [
        Item { Layout.fillWidth: true },
        PushButton {
            objectName: "cancelRestore"
            fill: Theme.accentSoft
            ink: Theme.accentInk
            text: "Cancel"
            onActivated: MainWindow.closeSheet()
        },
        PushButton {
            objectName: "confirmRestore"
            primary: true
            enabled: !sheet.plan.restoring
            text: sheet.plan.restoring ? "Restoring…" : sheet.plan.replace ? "Replace" : "Restore"
            onActivated: MainWindow.restoreBackup()
        }
    ]
}
