import QtQuick
import QuillMark

// The page area: exactly the page that `page` selects, built fresh each time it is selected;
// a value past the last page shows nothing. Each page is loaded from its file (ScreenFiles, named
// after its PageId), so the engine compiles a page only when it is first shown.
Item {
    id: host

    property int page: PageId.Today
    // The page on show: another one once `page` changed.
    readonly property Item current: loader.item as Item

    Loader {
        id: loader
        objectName: "pageLoader"
        anchors.fill: parent
        source: ScreenFiles.page(host.page)
    }
}
