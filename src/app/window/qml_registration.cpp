/*
 * Connects QML's view of the module to C++ objects that a window owns. Type registration happens
 * once for the process, but the singleton callbacks find their object through a property stored on
 * the engine that asks, so each engine gets the objects of its own window. The engine therefore
 * has to be attached before its QML first uses a singleton. The same attachment installs the
 * provider that draws the round profile photo, and the font setup is independent of any engine.
 */
#include "app/window/qml_registration.hpp"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QPainter>
#include <QPainterPath>
#include <QQuickImageProvider>
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "app/window/brand_glyph.hpp"
#include "app/window/gradient_box.hpp"
#include "app/window/icon_shape.hpp"
#include "app/window/action_singletons.hpp"
#include "app/window/main_window.hpp"
#include "app/window/row_model.hpp"
#include "app/window/theme.hpp"
#include "app/window/soft_shadow.hpp"

namespace quillmark::app {

namespace {

constexpr char kUri[] = "QuillMark";
// Key of the dynamic property that attach_window_to_engine writes and window_of reads; the two
// must agree, or every singleton resolves to null.
constexpr char kWindowProperty[] = "_quillmarkWindow";

// Gives null for an engine that was not attached, as a missing property converts to a null
// pointer. The property holds a plain pointer, so the window must outlive these lookups.
MainWindow* window_of(QQmlEngine* engine) {
  return qobject_cast<MainWindow*>(engine->property(kWindowProperty).value<QObject*>());
}

// The accessor is a template argument, so the callback needs no capture and each instantiation is
// tied to one MainWindow getter. QML runs the callback when an engine first needs the singleton
// and keeps the result for that engine.
template <class T, T* (MainWindow::*Get)() const>
void register_singleton(const char* name) {
  qmlRegisterSingletonType<T>(kUri, 1, 0, name, [](QQmlEngine* engine, QJSEngine*) -> QObject* {
    MainWindow* window = window_of(engine);
    T* object = window != nullptr ? (window->*Get)() : nullptr;
    // Without this the engine would own the returned object and delete it on shutdown, although it
    // belongs to the window.
    if (object != nullptr) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
  });
}

// Ignores the id it is asked for: whatever the id, the answer is the photo the window holds at
// that moment.
class ProfilePhotoProvider : public QQuickImageProvider {
 public:
  explicit ProfilePhotoProvider(MainWindow* window)
      : QQuickImageProvider(QQuickImageProvider::Image), window_(window) {}

  // The photo scaled to cover the requested square and cut to the avatar's circle (Qt Quick
  // 6.4 has no way to clip an image to a circle).
  QImage requestImage(const QString&, QSize* size, const QSize& requested) override {
    const QImage photo = window_ ? window_->get_profile_photo() : QImage();
    if (photo.isNull()) {
      if (size != nullptr) *size = {};
      return {};
    }
    // Without a usable requested size the photo's shorter side is taken, so a 400x300 photo gives
    // a 300 pixel circle. A request with either dimension at zero counts as unusable.
    const int side = requested.isValid() && !requested.isEmpty()
                         ? std::max(requested.width(), requested.height())
                         : std::min(photo.width(), photo.height());
    const QImage cover = photo.scaled(side, side, Qt::KeepAspectRatioByExpanding,
                                      Qt::SmoothTransformation);
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the corners outside the circle must be cleared.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    // Centres the overflow: 400x300 scaled to cover 48 is 64x48, drawn at x = -8, which trims 8
    // pixels on each side.
    painter.drawImage(QPointF((side - cover.width()) / 2.0, (side - cover.height()) / 2.0), cover);
    painter.end();
    if (size != nullptr) *size = round.size();
    return round;
  }

 private:
  QPointer<MainWindow> window_;
};

}  // namespace

// QML type registrations are global to the process, so later calls return without registering
// again.
void register_qml_types() {
  static std::once_flag once;
  std::call_once(once, [] {
    qmlRegisterSingletonType<MainWindow>(kUri, 1, 0, "MainWindow",
                                         [](QQmlEngine* engine, QJSEngine*) -> QObject* {
                                           MainWindow* window = window_of(engine);
                                           if (window != nullptr)
                                             QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
                                           return window;
                                         });
    register_singleton<Theme, &MainWindow::theme_global>("Theme");
    register_singleton<CaptureActions, &MainWindow::capture_actions>("CaptureActions");
    register_singleton<HandoutActions, &MainWindow::handout_actions>("HandoutActions");
    register_singleton<NoteToolsActions, &MainWindow::note_tools_actions>("NoteToolsActions");
    register_singleton<TimetablePasteActions, &MainWindow::timetable_paste_actions>(
        "TimetablePasteActions");
    register_singleton<ProfileMoreActions, &MainWindow::profile_more_actions>("ProfileMoreActions");
    register_singleton<TaskDetailActions, &MainWindow::task_detail_actions>("TaskDetailActions");
    register_singleton<TermDatesActions, &MainWindow::term_dates_actions>("TermDatesActions");
    register_singleton<TodayExtrasActions, &MainWindow::today_extras_actions>("TodayExtrasActions");
    register_singleton<DemoFlags, &MainWindow::demo_flags>("DemoFlags");
    qmlRegisterType<IconShape>(kUri, 1, 0, "IconShape");
    qmlRegisterType<GradientBox>(kUri, 1, 0, "GradientBox");
    qmlRegisterType<SoftShadow>(kUri, 1, 0, "SoftShadow");
    qmlRegisterType<BrandGlyph>(kUri, 1, 0, "BrandGlyph");
    // QML can name the type and use models it receives through properties, but trying to create
    // one reports this text.
    qmlRegisterUncreatableType<RowModel>(kUri, 1, 0, "RowModel", u"set by the program"_qs);
  });
}

void attach_window_to_engine(QQmlEngine& engine, MainWindow* window) {
  engine.setProperty(kWindowProperty, QVariant::fromValue<QObject*>(window));
  engine.addImportPath(QStringLiteral("qrc:/"));
  // The engine takes ownership of the provider, so it is not deleted here; the provider's QPointer
  // turns null if the window goes first.
  engine.addImageProvider(QStringLiteral("quillmark"), new ProfilePhotoProvider(window));
}

// Needs an existing QGuiApplication, because the font database depends on it.
void register_window_fonts() {
  static std::once_flag once;
  std::call_once(once, [] {
    const QDir fonts(QStringLiteral(":/QuillMark/fonts"));
    int loaded = 0;
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
      if (QFontDatabase::addApplicationFont(fonts.filePath(file)) >= 0) ++loaded;
    }
    // Without the font the window still works in the system's sans-serif face.
    if (loaded == 0) std::fputs("QuillMark: the Archivo font could not be registered\n", stderr);
    // Set even when no file loaded: the style hint then steers Qt to a sans-serif substitute.
    QFont font(QStringLiteral("Archivo"));
    font.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(font);
  });
}

}  // namespace quillmark::app
