/*
 * Hands the item straight to tell_when_gone and keeps no state itself.
 */
#include "app/window/accessibility/gone_controls.hpp"

#include "app/window/accessibility/atspi_states.hpp"

namespace quillmark::app {

void GoneControls::tellWhenGone(QObject* item) const { tell_when_gone(item); }

}  // namespace quillmark::app
