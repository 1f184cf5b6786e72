import QtQuick

// Filled in with the task planning sections; absent until then.
Item {
    visible: false
}
