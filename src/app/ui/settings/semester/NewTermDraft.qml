import QtQml

// The new-term form's open state and typed name. The settings page holds it, so leaving the
// semester section and coming back finds the form as it was left; a new page starts closed.
QtObject {
    property bool open: false
    property string name: ""
}
