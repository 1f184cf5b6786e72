import QtQuick
import QuillMark

// What a row of a list that reuses its rows does as the list keeps it and shows it again with
// another record: kept, it hides and leaves the list, the keyboard's mark taken off
// (ItemTree.setAside), so that neither Tab nor a screen reader finds it (Qt lists a hidden item
// to a screen reader) and the keyboard it held rests on the list; shown again, it shows. The row
// names its place (`required property int index`): by it the keyboard finds its row again,
// wherever the wheel took the list meanwhile (KeptKeyboard), rather than staying with the line
// as it shows another record. scripts/check-reused-rows holds every such list to this.
QtObject {
    id: reuse

    // The delegate's root.
    required property Item row
    // Shown with a record, not kept aside.
    property bool inUse: true

    readonly property Binding hidden: Binding {
        target: reuse.row
        property: "visible"
        value: false
        when: !reuse.inUse
        restoreMode: Binding.RestoreBindingOrValue
    }
    readonly property Connections listWatch: Connections {
        target: reuse.row.ListView
        function onPooled() { reuse.setAside() }
        function onReused() { reuse.inUse = true }
    }
    function setAside() {
        reuse.inUse = false
        ItemTree.setAside(reuse.row)
    }
}
