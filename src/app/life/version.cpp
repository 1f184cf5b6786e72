/*
 * Returns the text of the QUILLMARK_VERSION macro, fixed at compile time.
 */
#include "app/life/version.hpp"

namespace quillmark::app {

const char* version_text() { return QUILLMARK_VERSION; }

}  // namespace quillmark::app
