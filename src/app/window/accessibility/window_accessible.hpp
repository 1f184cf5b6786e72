#pragma once
// The accessibility interface of the program's windows: what Qt Quick's own interface of a
// window reports (its accessible items, its title, whether it is shown and active), listing
// too the elements that stand in for items not made yet (AccessibleStandIns), which Qt's
// leaves out.

namespace quillmark::app {

// Puts the window's interface before Qt Quick's own. Once per process, before any window is
// asked for; later calls do nothing.
void install_window_accessibility();

}  // namespace quillmark::app
