/*
 * Forwards the given item unchanged to tell_when_gone, adding no logic of its own.
 */
#include "app/window/gone_controls.hpp"

#include "app/window/atspi_states.hpp"

namespace quillmark::app {

void GoneControls::tellWhenGone(QObject* item) const { tell_when_gone(item); }

}  // namespace quillmark::app
