import QtQuick
import QuillMark

// The muted note under a settings choice or field: a settings hint one size smaller.
SettingsHint {
    font.pointSize: Theme.points(13)
}
