#pragma once
// A name's initial, as the profile's avatar and every screen that greets the student show it.

#include <QString>

namespace quillmark::app {

// The first letter of the name's first word (words split at ' ', '-', '.', '_'), upper-cased
// with full Unicode case mapping; empty when there is none.
QString first_initial(const QString& name);

}  // namespace quillmark::app
