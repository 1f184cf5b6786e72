#pragma once
// Makes the glyphs of every face a built item tree shows. The software renderer keeps each face's
// glyphs in a cache that lives with the face; drawing a text the first time renders each of its
// glyphs, which a screen opened later would otherwise do inside its first frame.

class QQuickItem;

namespace quillmark::app {

// Draws the printable Latin letters, figures and signs in the face of `root` and of each item
// under it that has a font (a text, a text input, a text edit), into a picture that is then
// dropped. The faces' engines are made on the way. The window's thread only: the faces' caches
// belong to the thread that made them.
void warm_item_faces(const QQuickItem& root);

}  // namespace quillmark::app
