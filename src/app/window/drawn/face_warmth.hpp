#pragma once
// Makes the glyphs of the faces a built item tree shows. The software renderer keeps each face's
// glyphs in a cache that lives with the face, one for each quarter pixel a glyph may start at;
// drawing a text the first time renders each of its glyphs there, which a screen opened later
// would otherwise do inside its first frame.

#include <QFont>
#include <QList>

class QQuickItem;

namespace quillmark::app {

// The faces of `root` and of each item under it that has a font (a text, a text input, a text
// edit), each once.
QList<QFont> item_faces(const QQuickItem& root);

// Draws the printable Latin letters, figures and signs in `face` at each quarter pixel into a
// picture that is then dropped; the face's engine is made on the way. The window's thread only:
// the faces' caches belong to the thread that made them.
void warm_face(const QFont& face);

}  // namespace quillmark::app
