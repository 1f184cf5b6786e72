#pragma once
// The accessibility interface of a progress bar drawn by QML (an item whose `Accessible.role` is
// ProgressBar): Qt Quick's own, with AT-SPI's Value interface read from the item's `value`,
// `from` and `to`. Qt 6.4 gives a Quick item the Value interface only as a slider, spin box,
// dial or scroll bar, so a screen reader heard such a bar as "progress bar" and nothing more;
// Orca speaks a progress bar's value as the share of `value` in `to` − `from`.

namespace quillmark::app {

// Puts the interface before Qt Quick's own. Once per process, before any item is asked for;
// later calls do nothing.
void install_progress_accessibility();

}  // namespace quillmark::app
