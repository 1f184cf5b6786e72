import QtQuick

// Filled in with the Today page; absent until then.
Item {
    visible: false
}
