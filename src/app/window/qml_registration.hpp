#pragma once
// Makes the window's C++ objects known to the QML module QuillMark: the singletons (one set per
// engine, the set of the window attached to it), the painted items and the embedded font.

class QQmlEngine;

namespace quillmark::app {

class MainWindow;

// Registers the QML types once per process.
void register_qml_types();
// Ties the engine to the window whose singletons its QML sees, and installs the image provider
// of the profile photo.
void attach_window_to_engine(QQmlEngine& engine, MainWindow* window);
// Registers the embedded Archivo font and makes it the default of every text. A font that cannot
// be registered is reported on standard error: the window then uses the system's sans-serif face.
void register_window_fonts();

}  // namespace quillmark::app
