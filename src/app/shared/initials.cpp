/*
 * Skips leading separators and upper-cases the first character after them.
 */
#include "app/shared/initials.hpp"

namespace quillmark::app {

QString first_initial(const QString& name) {
  const auto separator = [](QChar c) { return c == u' ' || c == u'-' || c == u'.' || c == u'_'; };
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (separator(name[i])) continue;
    // A surrogate pair is one character in two units; cutting it would leave half.
    const qsizetype len = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
    return name.mid(i, len).toUpper();
  }
  return {};
}

}  // namespace quillmark::app
