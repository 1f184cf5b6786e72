import QtQuick
import QuillMark

// Where the keyboard goes, for the page's and the sheets' keyboard rules, when the control it
// would move to deletes (`destructive`), otherwise takes its row off its list (`takesRowAway`:
// completes, reopens, archives, restores it) or changes it (`changesRow`: ticks a step): once a
// row has gone, the control in its place is most often
// the like of the lost one in the next row, where a second key press would act on a row the
// student never chose. The keyboard goes instead to that row's main control, its first Tab stop
// that spares its row (the row itself when it is one).
QtObject {
    // Whether `item` is `ancestor` or inside it; a destroyed control reads as no item at all.
    function within(item, ancestor) {
        return ItemTree.within(item, ancestor)
    }

    // Whether acting on `item` leaves its row, and everything else, where it is.
    function spares(item) {
        return item.destructive !== true && item.takesRowAway !== true && item.changesRow !== true
    }

    // `candidate` itself when it spares its row; else the main control of its row, or null when
    // the row has none. Its row is its ancestor right inside the innermost of `containers` (the
    // lost control's, innermost first) that holds it, which is where the lost row stood.
    // `usable` says which controls may take the keyboard.
    function safe(candidate, containers, usable) {
        if (candidate === null || spares(candidate)) return candidate
        const list = containers.find((container) => !!container && within(candidate, container))
        if (list === undefined) return null
        let row = candidate
        while (row.parent !== null && row.parent !== list) row = row.parent
        if (row.parent !== list) return null
        const stops = row.activeFocusOnTab === true ? [row] : []
        for (let stop = row.nextItemInFocusChain(true); stop && stops.length < 200;
             stop = stop.nextItemInFocusChain(true)) {
            if (!within(stop, row) || stops.indexOf(stop) >= 0) break
            stops.push(stop)
        }
        return stops.find((stop) => usable(stop) && spares(stop)) ?? null
    }
}
