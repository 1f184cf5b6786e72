pragma ComponentBehavior: Bound
import QtQuick
import QuillMark

// The student pass at the top of the Account section: the product word and "STUDENT PASS", the
// photo (or the initial) with its photo and Remove buttons, the name and term, and the sync
// status under a thin line. The photo is chosen and removed through the window.
Item {
    id: pass

    readonly property signInState record: MainWindow.signInState
    readonly property bool hasPhoto: MainWindow.hasProfilePhoto
    readonly property string photoLabel: hasPhoto ? "Change photo" : "Add photo"
    readonly property real inner: Math.max(0, width - 48)
    readonly property real nameColumnHeight: nameText.implicitHeight + 6
                                             + (termRepeater.count > 0 ? termLineHeight + 6 : 0) + 40
    property real termLineHeight: 0

    implicitHeight: header.height + Math.max(84, nameColumnHeight) + footer.height + 103

    DropShadow {
        target: card
        offsetY: 14
        blur: 30
        radius: 28
        color: Theme.dark ? "transparent" : Qt.rgba(Theme.brand.r, Theme.brand.g, Theme.brand.b, 0.28)
    }
    GradientBox {
        id: card
        anchors.fill: parent
        radius: 28
        angle: 135
        startColor: Theme.brandStrong
        endColor: Theme.brandDarkest
        // The pale disc over the top right, cut by the card's rounded corner.
        disc: Qt.rect(card.width - 145, -75, 210, 210)
        discColor: Theme.white6
        Accessible.ignored: true
    }
    Item {
        id: header
        x: 24
        y: 24
        width: pass.inner
        height: Math.max(word.implicitHeight, caption.implicitHeight)

        Text {
            id: word
            width: Math.max(0, header.width - caption.implicitWidth)
            text: "QUILLMARK"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.white
            font.pointSize: Theme.points(12.5)
            font.weight: 700
            font.letterSpacing: 1.4
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: caption
            x: header.width - implicitWidth
            text: "STUDENT PASS"
            textFormat: Text.PlainText
            color: Theme.white
            font.pointSize: Theme.points(12.5)
            font.weight: 700
            font.letterSpacing: 1.4
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    Item {
        id: body
        x: 24
        y: header.y + header.height + 18
        width: pass.inner
        height: Math.max(84, pass.nameColumnHeight)

        Pressable {
            id: photoTile
            objectName: "passPhotoTile"
            width: 84
            height: 84
            radius: 20
            // Light enough to show, dark enough for the white initial on the gradient's light end.
            bodyColor: Theme.white22
            // On the pass's brand gradient.
            ringColor: Theme.white
            ringGapColor: Theme.charcoal
            Accessible.name: pass.photoLabel
            onActivated: MainWindow.chooseProfilePhoto()

            Repeater {
                model: pass.hasPhoto ? 1 : 0
                delegate: Image {
                    width: 84
                    height: 84
                    sourceSize.width: 168
                    sourceSize.height: 168
                    source: MainWindow.profilePhotoUrl + "/tile"
                    fillMode: Image.PreserveAspectCrop
                    cache: false
                    Accessible.role: Accessible.Graphic
                    Accessible.name: ""
                }
            }
            Repeater {
                model: pass.hasPhoto ? 0 : 1
                delegate: Text {
                    anchors.centerIn: parent
                    text: pass.record.initial
                    textFormat: Text.PlainText
                    color: Theme.white
                    font.pointSize: Theme.points(30)
                    font.weight: 700
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Repeater {
                model: photoTile.hovered ? 1 : 0
                delegate: Item {
                    y: 58
                    width: 84
                    height: 26
                    clip: true

                    // Only the strip's lower corners follow the tile's.
                    Rectangle {
                        y: -20
                        width: 84
                        height: 46
                        radius: 20
                        color: Theme.black50
                        Accessible.ignored: true
                    }
                    Text {
                        anchors.centerIn: parent
                        text: "EDIT"
                        textFormat: Text.PlainText
                        color: Theme.white
                        font.pointSize: Theme.points(11)
                        font.weight: 700
                        font.letterSpacing: 1
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
        Column {
            id: nameColumn
            x: 102
            width: Math.max(0, body.width - 102)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                id: nameText
                width: nameColumn.width
                text: pass.record.username !== "" ? pass.record.username : "Add your name"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.white
                font.pointSize: Theme.points(26)
                font.weight: 700
                font.letterSpacing: -0.52
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Repeater {
                id: termRepeater
                model: pass.record.draftTermName !== "" ? 1 : 0
                delegate: Text {
                    width: nameColumn.width
                    text: pass.record.draftTermName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.white
                    font.pointSize: Theme.points(15)
                    font.weight: 600
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Component.onCompleted: pass.termLineHeight = implicitHeight
                }
            }
            Item {
                width: nameColumn.width
                height: 40

                Row {
                    y: 4
                    spacing: 8

                    Pressable {
                        id: photoButton
                        objectName: "passPhotoButton"
                        width: photoButtonLabel.implicitWidth + 40
                        height: Theme.chipHeight
                        radius: Theme.radiusChip
                        bodyColor: Theme.white
                        hoverTint: true
                        tintColor: Theme.brandDarkest
                        ringColor: Theme.white
                        ringGapColor: Theme.charcoal
                        Accessible.name: pass.photoLabel
                        onActivated: MainWindow.chooseProfilePhoto()

                        Text {
                            id: photoButtonLabel
                            anchors.centerIn: parent
                            text: pass.photoLabel
                            textFormat: Text.PlainText
                            color: Theme.brandDarkest
                            font.pointSize: Theme.points(13.5)
                            font.weight: 600
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    Repeater {
                        model: pass.hasPhoto ? 1 : 0
                        delegate: Pressable {
                            id: removeButton
                            objectName: "passRemoveButton"
                            width: removeLabel.implicitWidth + 40
                            height: Theme.chipHeight
                            radius: Theme.radiusChip
                            bodyColor: Theme.white
                            hoverTint: true
                            tintColor: Theme.brandDarkest
                            ringColor: Theme.white
                            ringGapColor: Theme.charcoal
                            Accessible.name: "Remove"
                            // The button goes with the photo: the keyboard moves on to the photo
                            // button beside it first.
                            onActivated: {
                                if (removeButton.activeFocus) {
                                    photoButton.pointerFocused = removeButton.pointerFocused
                                    photoButton.forceActiveFocus(Qt.OtherFocusReason)
                                }
                                MainWindow.removeProfilePhoto()
                            }

                            Text {
                                id: removeLabel
                                anchors.centerIn: parent
                                text: "Remove"
                                textFormat: Text.PlainText
                                color: Theme.brandDarkest
                                font.pointSize: Theme.points(13.5)
                                font.weight: 600
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        id: divider
        x: 24
        y: body.y + body.height + 18
        width: pass.inner
        height: 1
        color: Theme.white30
        Accessible.ignored: true
    }
    Item {
        id: footer
        x: 24
        y: divider.y + 1 + 18
        width: pass.inner
        height: Math.max(9, statusText.implicitHeight)

        Rectangle {
            y: (footer.height - 9) / 2
            width: 9
            height: 9
            radius: 4.5
            color: pass.record.syncOk ? Theme.ok : Theme.danger
            border.width: 1.5
            border.color: Theme.white
            Accessible.ignored: true
        }
        Text {
            id: statusText
            x: 19
            width: Math.max(0, footer.width - 19)
            anchors.verticalCenter: parent.verticalCenter
            text: pass.record.syncLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.white
            font.pointSize: Theme.points(15)
            font.weight: 700
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
