#pragma once
// Ties the window's C++ objects to the QML module QuillMark: the singletons (one set per engine,
// the set of the window attached to it), the profile photo and the embedded font. The types
// themselves are declared in their headers and registered by the module.

#include <QtQml/qqml.h>
#include <QObject>

#include <functional>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/window/drawn/theme.hpp"

class QJSEngine;
class QQmlEngine;

namespace quillmark::app {

// The window's globals as QML singletons of the same names. They are declared here, beside the
// classes rather than in them, because Qt 6.4 builds a fresh object for a singleton class that
// can be default-constructed and calls its own create() only when it cannot; a separate
// declaration's create() is always used, and it hands over the program's object (owned by
// C++). An engine with no window attached gets nothing, except a default Theme: style only, so
// that the shared controls can be built alone in a test.
// clang-format off
#define QM_QML_GLOBAL(Name)                                 \
  struct Name##Global {                                     \
    Q_GADGET                                                \
    QML_FOREIGN(quillmark::app::Name)                       \
    QML_NAMED_ELEMENT(Name)                                 \
    QML_SINGLETON                                           \
                                                            \
   public:                                                  \
    static Name* create(QQmlEngine* engine, QJSEngine*);    \
  };
#define QM_QML_GLOBAL_ROW(Type, getter) QM_QML_GLOBAL(Type)
QM_QML_GLOBAL(MainWindow)
QM_QML_GLOBAL(Theme)
QM_WINDOW_GLOBALS(QM_QML_GLOBAL_ROW)
QM_QML_GLOBAL(DemoFlags)
#undef QM_QML_GLOBAL_ROW
#undef QM_QML_GLOBAL

// Keeps the module's types (registered from the unit qt_add_qml_module generates) in the program,
// puts the accessibility interface of the pressable controls in place and starts watching which
// kind of input came last.
void register_qml_types();
// Ties the engine to the window whose singletons its QML sees, and installs the image provider
// of the profile photo.
void attach_window_to_engine(QQmlEngine& engine, MainWindow* window);
// Starts registering the embedded Archivo font on a thread of its own, once per process; `first`
// runs on that thread before the fonts are read (a test's hold). Later calls change nothing.
void start_window_fonts(std::function<void()> first = {});
// Waits for the registering started above, if it was. The font database must not be torn down
// while it still adds a font: the application object must outlive this wait.
void wait_window_fonts();
// Registers the embedded Archivo font (or waits for the registering started above) and makes it
// the default of every text. A font that cannot be registered is reported on standard error: the
// window then uses the system's sans-serif face.
void register_window_fonts();
// Makes the font engines of the texts of Today's first frame, once the font is registered.
void warm_first_frame_fonts();

}  // namespace quillmark::app
// clang-format on
