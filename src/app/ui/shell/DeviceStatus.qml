import QtQuick
import QuillMark

// Whose planner this is and whether it is in step with the cloud: the profile name (or "This
// device") over a tone dot and the short sync status.
Item {
    id: status

    required property string profileName
    required property string tone
    required property string syncLabel
    readonly property string name: profileName === "" ? "This device" : profileName

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        Text {
            objectName: "deviceName"
            width: parent.width
            text: status.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.ink
            font.pointSize: Theme.points(14.5)
            font.weight: 600
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
        }
        Item {
            width: parent.width
            height: Math.max(7, syncText.implicitHeight)

            Rectangle {
                objectName: "toneDot"
                width: 7
                height: 7
                radius: 3.5
                anchors.verticalCenter: parent.verticalCenter
                color: status.tone === "danger" ? Theme.danger
                     : status.tone === "warn" ? Theme.warn : Theme.ok
            }
            Text {
                id: syncText
                objectName: "syncLabel"
                x: 13
                width: parent.width - x
                anchors.verticalCenter: parent.verticalCenter
                text: status.syncLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.muted
                font.pointSize: Theme.points(12.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                // Before the first sync status arrives there is nothing to read.
                Accessible.ignored: !visible || text === ""
            }
        }
    }
}
