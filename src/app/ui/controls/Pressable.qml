import QtQuick
import QuillMark

// The one interaction of every clickable control: press scale about the centre of the fixed
// height, optional hover tint, focus by Tab (with its ring) or click, activation by click, Space,
// Return or the accessibility default action (which leaves focus where it is). The scale is a
// transform, so the layout size never changes while pressed. The root tells assistive
// technology whether the control is enabled. A busy one (`busy`, while what it set off runs)
// still scales under a press and keeps the keyboard, but raises nothing and shows no hover look.
PressableItem {
    id: control

    // Raised by a click, Space/Return while focused, or the accessibility default action.
    signal activated()

    // Body look; the placing screen sets these.
    property color bodyColor: "transparent"
    property color borderColor: "transparent"
    property real borderWidth: 0
    property real radius: height / 2
    // The accent gradient as the face, under the hover tint (a primary button's).
    property bool accentFill: false
    // Hover tint (07% of tintColor); off for chips, toggles, links and icon buttons.
    property bool hoverTint: false
    property color tintColor: Theme.ink
    // Tint while held instead of while hovered.
    property bool tintWhilePressed: false
    // Height about whose middle the press scale turns; the control's own by default.
    property real originHeight: height
    // What the press scale turns, about its own centre, where it is not the whole control: a part
    // of its content, or an item holding the control with what stands beside it.
    property Item scaleOver: null
    property bool showFocusRing: true
    // The ring's two strokes: the outer one against the surface around the control, the inner
    // one (the gap) between it and the fill, so one of them stands out whatever the fill.
    property color ringColor: Theme.focusRing
    property color ringGapColor: Theme.focusGap
    // The ring's corner radius where it is not the body's (-1).
    property real ringRadius: -1
    // The part of the content the ring outlines, where it is not the whole control.
    property Item ringOver: null
    // Focus taken by a click, or moved here by what a click set off (a menu closing, a step
    // changing), shows no ring; the next key the control takes shows it.
    property bool pointerFocused: false
    readonly property bool keyboardFocused: activeFocus && !pointerFocused
    // Deletes what it stands for: the row it stands in, or every row. When its row goes, the
    // keyboard moves on to the next row's main control (RowHandOver), never to the like of this
    // one, where a second key press would delete a second row; a page opens past it.
    property bool destructive: false
    // Takes the row it stands in off its list without deleting it (completes, reopens, archives
    // it): the keyboard moves on as after a delete, as a second key press would act on the next.
    property bool takesRowAway: false
    // Changes the row it stands in and leaves it in its list (ticks a step): neither is the
    // keyboard handed to it once a row has gone, where a key would change a row unchosen.
    property bool changesRow: false
    // The record it opens (a task's id), where a list row stands for one: a sheet it opened gives
    // the keyboard back to the control of that record's row, which a list may have made anew.
    property string recordId: ""

    // Hovered while it can be used: a control disabled or busy under the pointer (a button that
    // turns to "Checking…" when clicked) drops its hover look at once, not when the pointer leaves.
    readonly property bool hovered: touch.containsMouse && control.enabled && !control.busy
    readonly property bool pressed: touch.pressed
    // Pointer position inside the control while hovered (tooltips place themselves by it).
    readonly property real pointerX: touch.mouseX
    readonly property real pointerY: touch.mouseY
    readonly property real pressScale: pressed ? 0.97 : 1.0
    // The hover tint shows (or the press tint, where it is tinted while held).
    readonly property bool tinted: control.tintWhilePressed ? control.pressed && !control.busy
                                                            : control.hovered
    default property alias content: body.data

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    // Disabled, it raises nothing, not even from assistive technology.
    // Busy, it raises nothing either, by any of the three ways.
    Accessible.onPressAction: if (control.enabled && !control.busy) control.activated()

    Keys.onPressed: (event) => {
        control.pointerFocused = false
        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat && !control.busy)
                control.activated()
        }
    }

    // The press scale, the tint and the ring are made the first time they are needed: a window
    // holds hundreds of controls, and most are never pressed, tinted or given the keyboard.
    property bool scaleMade: false
    property bool fillMade: false
    property bool tintMade: false
    property bool ringMade: false

    function makePart(file, parent) {
        // A part whose file cannot be made is left out; the control works without it.
        const maker = Qt.createComponent(file)
        return maker && maker.status === Component.Ready
               ? maker.createObject(parent, { control: control }) : null
    }
    function makeParts() {
        if (control.accentFill && !control.fillMade) {
            control.fillMade = true
            fillSlot.visible = control.makePart("PressableFill.qml", fillSlot) !== null
        }
        if (control.pressed && !control.scaleMade) {
            control.scaleMade = true
            const target = control.scaleOver !== null ? control.scaleOver : body
            const scale = control.makePart("PressScale.qml", target)
            if (scale)
                target.transform = [scale]
        }
        if (control.hoverTint && (control.hovered || control.pressed) && !control.tintMade) {
            control.tintMade = true
            tintSlot.visible = control.makePart("PressableTint.qml", tintSlot) !== null
        }
        if (control.showFocusRing && control.keyboardFocused && !control.ringMade) {
            control.ringMade = true
            control.makePart("PressableRing.qml", body)
        }
    }
    onPressedChanged: control.makeParts()
    onHoveredChanged: control.makeParts()
    onActiveFocusChanged: {
        control.pointerFocused = control.activeFocus && !LastInput.keyboard
        control.makeParts()
    }
    onKeyboardFocusedChanged: control.makeParts()
    onShowFocusRingChanged: control.makeParts()
    onHoverTintChanged: control.makeParts()
    onAccentFillChanged: control.makeParts()
    Component.onCompleted: if (control.accentFill) control.makeParts()

    // Under the body, so that a control inside this one (a row's delete button, a card's link)
    // takes its own clicks, hover and tooltip; the rest of the body falls through to it.
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        Accessible.ignored: true
        onClicked: {
            if (control.busy)
                return
            control.pointerFocused = true
            control.forceActiveFocus(Qt.MouseFocusReason)
            control.activated()
        }
    }

    Rectangle {
        id: body
        objectName: "pressableBody"
        width: control.width
        height: control.height
        radius: control.radius
        color: control.bodyColor
        border.color: control.borderColor
        border.width: control.borderWidth

        // Where the face and then the tint go, under the content; hidden while empty, which
        // keeps them out of the scene graph.
        Item {
            id: fillSlot
            visible: false
        }
        Item {
            id: tintSlot
            visible: false
        }
    }

}
