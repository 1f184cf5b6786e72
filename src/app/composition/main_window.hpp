#pragma once
// The program's one window and the only way the application drives the interface. The program
// sets typed properties (set_...; an equal value notifies nothing), installs one handler per
// callback (on_..., replacing any earlier one) and raises the few callbacks it delivers itself
// (invoke_...). The screens read the same properties and raise the callbacks as QML signals of
// the singleton MainWindow; the window never calls the other layers.
//
// A weak handle is a QPointer<MainWindow>. Everything here is UI-thread only.

#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QImage>

#include "app/features/notes/note_table_edit.hpp"
#include "app/features/window_callbacks.hpp"
#include "app/features/window_globals.hpp"
#include "app/features/window_properties.hpp"
#include "app/features/window_records_fwd.hpp"
#include "app/window/records/callback_host.hpp"
#include "app/window/records/interface_macros.hpp"
#include "app/window/records/window_ids.hpp"

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

namespace quillmark::app {

class RowModel;
class Theme;
class DemoFlags;
#define QM_GLOBAL_DECLARE(Type, getter) class Type;
QM_WINDOW_GLOBALS(QM_GLOBAL_DECLARE)
#undef QM_GLOBAL_DECLARE

// Why the window could not be built: no application object, the QML could not be loaded, or
// its root is not a window.
struct WindowError {
  QString text;
  QString message() const { return text; }
  std::string debug() const;  // "WindowError { text: \"...\" }"
};

// The base is spelt in full so that the QML type description finds it.
class MainWindow : public quillmark::app::CallbackHost {
  Q_OBJECT
  // The meta-object needs every record whole; the header does not.
  Q_MOC_INCLUDE("app/features/window_records.hpp")
  Q_MOC_INCLUDE("app/window/records/row_model.hpp")
  // "image://quillmark/profile-photo/<n>" while there is a photo; changes with every new photo.
  Q_PROPERTY(QString profilePhotoUrl READ profile_photo_url NOTIFY profilePhotoChanged)

  QM_WINDOW_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_WINDOW_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_WINDOW_CALLBACKS(QM_CALLBACK_SIGNAL)

 public:
  using Self = MainWindow;

  // The interface and its singletons without the visible window (tests, and the first step of
  // create()). Every property starts at its default: page and sheet 0, sync tone "good", texts
  // empty, flags false, lists empty.
  explicit MainWindow(QObject* parent = nullptr);
  ~MainWindow() override;

  // The interface together with the visible window, built from the QML module. Needs a
  // QGuiApplication (QApplication) to exist. `prepare` runs on the interface before the view is
  // built, so that what it sets (the theme) is the view's first state rather than a change.
  static std::expected<std::unique_ptr<MainWindow>, WindowError> create(
      const std::function<void(MainWindow&)>& prepare = {});
  // create() in two steps, for a start-up with other work to do meanwhile: start() makes the
  // interface and sets the view's QML files compiling on the engine's own thread (and the
  // embedded font registering on another); build_view() waits for them and builds the window.
  static std::unique_ptr<MainWindow> start();
  std::optional<WindowError> build_view();

  // The toolkit window, null for an interface built without one.
  QQuickWindow* quick_window() const;
  QQmlApplicationEngine* engine() const;
  void show();
  void hide();
  // Starts compiling the files of the pages not yet shown beside the running window, so that
  // the first visit to each waits for none of them, and makes the note editor once, unseen (see
  // make_unseen_editor). Once the first frame is out.
  void warm_pages();
  // Whether every file warm_pages started has finished compiling, and the unseen editor has
  // been made and dropped.
  bool pages_warm() const;

  // The shared singletons, by kind.
  Theme* theme_global() const { return theme_.get(); }
#define QM_GLOBAL_GETTER(Type, getter) \
  Type* getter() const { return getter##_.get(); }
  QM_WINDOW_GLOBALS(QM_GLOBAL_GETTER)
#undef QM_GLOBAL_GETTER
  DemoFlags* demo_flags() const { return demo_flags_.get(); }
  template <class T>
  T* global() const;

  // Typed forms of the two selectors.
  void set_page(PageId page) { set_page(static_cast<int>(page)); }
  void set_sheet(SheetId sheet) { set_sheet(static_cast<int>(sheet)); }
  void invoke_go_to_page(PageId page) { invoke_go_to_page(static_cast<int>(page)); }
  // The reminder-settings record lives on ProfileMoreActions.
  void set_reminder_settings(const ReminderSettings& settings);

  QString profile_photo_url() const;

  std::span<const char* const> callback_names() const override;
  // Callbacks of the window and of the features' globals that do not have exactly one handler;
  // empty once the program has wired every one.
  QStringList unwired_callbacks() const;
  // The window and the features' globals: everything that raises callbacks. Like the singleton
  // getters, a const window hands out the objects it owns for wiring.
  std::vector<CallbackHost*> callback_hosts() const;

  QM_WINDOW_PROPERTIES(QM_PROPERTY_ACCESS_DECL)
  QM_WINDOW_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_WINDOW_CALLBACKS(QM_CALLBACK_INSTALLER)

 private:
  void begin_view();
  // Makes the note editor once, out of any window, and drops it, then draws its faces' glyphs
  // one face a turn: its first opening then finds its types set up, its faces and glyphs made
  // and the script heap grown to hold its files, which took about two fifths of that frame on a
  // long note.
  void make_unseen_editor();
  void warm_next_face();
  // Lets what the window is compiling in the background finish: Qt 6.4's loader thread, still
  // compiling for an engine taken down under it, crashes.
  void finish_compiling();

  std::unique_ptr<Theme> theme_;
#define QM_GLOBAL_MEMBER(Type, getter) std::unique_ptr<Type> getter##_;
  QM_WINDOW_GLOBALS(QM_GLOBAL_MEMBER)
#undef QM_GLOBAL_MEMBER
  std::unique_ptr<DemoFlags> demo_flags_;
  // The properties' values (window_properties.cpp).
  struct Properties;
  std::unique_ptr<Properties> props_;
  // Declared last so that the view goes before the objects it reads.
  std::unique_ptr<QQmlApplicationEngine> engine_;
  // The window's file and its first page's, compiling ahead of the view until it is built.
  std::vector<std::unique_ptr<QQmlComponent>> compiling_;
  // Kept for the engine's whole life, which keeps their compiled files with it.
  std::vector<std::unique_ptr<QQmlComponent>> warm_;
  std::unique_ptr<QQmlComponent> unseen_editor_;
  bool unseen_editor_started_ = false;
  bool unseen_editor_made_ = false;
  QList<QFont> faces_to_warm_;
  QPointer<QQuickWindow> window_;
};

// clang-format off
template <class T>
T* MainWindow::global() const {
  if constexpr (std::is_same_v<T, Theme>) return theme_global();
  else if constexpr (std::is_same_v<T, DemoFlags>) return demo_flags();
#define QM_GLOBAL_BRANCH(Type, getter) else if constexpr (std::is_same_v<T, Type>) return getter();
  QM_WINDOW_GLOBALS(QM_GLOBAL_BRANCH)
#undef QM_GLOBAL_BRANCH
  else static_assert(sizeof(T) == 0, "not a singleton of the window");
}
// clang-format on

}  // namespace quillmark::app
