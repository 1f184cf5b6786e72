#pragma once

namespace quillmark::app {

// The program's version as shown in the window and written into backups.
const char* version_text();

}  // namespace quillmark::app
