#include "app/composition/main_window.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include "app/composition/action_singletons.hpp"
#include "app/composition/qml_registration.hpp"
#include "app/composition/window_keys.hpp"
#include "app/features/window_callbacks.hpp"
#include "app/features/window_properties.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/brand_glyph.hpp"
#include "app/window/drawn/face_warmth.hpp"
#include "app/window/records/row_model.hpp"
#include "app/window/records/screen_files.hpp"
#include "app/window/drawn/theme.hpp"

namespace quillmark::app {

// The only place that sees every record: the values behind the window's properties.
struct MainWindow::Properties {
  QM_WINDOW_PROPERTIES(QM_PROPERTY_STORE)
};

// clang-format off
#define QM_WINDOW_PROPERTY_DEFINE(Type, camel, snake, init) \
  QM_PROPERTY_DEFINE(MainWindow, props_, Type, camel, snake)
QM_WINDOW_PROPERTIES(QM_WINDOW_PROPERTY_DEFINE)
#undef QM_WINDOW_PROPERTY_DEFINE

namespace {

QUrl main_file() { return QUrl(QStringLiteral("qrc:/QuillMark/Main.qml")); }

}  // namespace

std::string WindowError::debug() const {
  std::string out = "WindowError { text: \"";
  for (char c : text.toStdString()) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\" }";
}

MainWindow::MainWindow(QObject* parent)
    : CallbackHost(parent),
      theme_(std::make_unique<Theme>()),
#define QM_GLOBAL_MAKE(Type, getter) getter##_(std::make_unique<Type>()),
      QM_WINDOW_GLOBALS(QM_GLOBAL_MAKE)
#undef QM_GLOBAL_MAKE
      demo_flags_(std::make_unique<DemoFlags>()),
      props_(std::make_unique<Properties>()) {
  // Every list starts as an empty model of its row type, which the program may fill in place.
  props_->classes = RowModel::create<ClassRow>(this);
  props_->archived_classes = RowModel::create<ClassRow>(this);
  props_->notebooks = RowModel::create<NotebookEntry>(this);
  props_->note_list = RowModel::create<NoteEntry>(this);
  props_->calendar_feeds = RowModel::create<SavedFeedRow>(this);
  props_->feed_review_rows = RowModel::create<FeedReviewRow>(this);
  props_->scale_rows = RowModel::create<ScaleRow>(this);
  props_->open_note.blocks = RowModel::create<ReaderBlock>(this);
  props_->notes_home.inbox = RowModel::create<NoteEntry>(this);
  props_->notes_home.recent = RowModel::create<RecentNoteRow>(this);
  props_->new_menu.entries = RowModel::create<NewMenuEntry>(this);
}

MainWindow::~MainWindow() {
  // The fonts the view started registering must be in before the application object can go.
  wait_window_fonts();
  finish_compiling();
  // The view reads the singletons until it is gone.
  compiling_.clear();
  warm_.clear();
  unseen_editor_.reset();
  engine_.reset();
}

void MainWindow::finish_compiling() {
  const auto loading = [this] {
    const auto any = [](const std::vector<std::unique_ptr<QQmlComponent>>& components) {
      return std::ranges::any_of(components, [](const auto& c) { return c && c->isLoading(); });
    };
    return any(compiling_) || any(warm_) || (unseen_editor_ && unseen_editor_->isLoading());
  };
  // Each compile ends with a call posted back to this thread; bounded, as a quit must end.
  constexpr int kMostTurns = 3000;
  for (int turn = 0; turn < kMostTurns && loading(); ++turn)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

std::expected<std::unique_ptr<MainWindow>, WindowError> MainWindow::create(
    const std::function<void(MainWindow&)>& prepare) {
  if (qGuiApp == nullptr) return std::unexpected(WindowError{u"no application object"_qs});
  auto window = start();
  if (prepare) prepare(*window);
  if (auto error = window->build_view()) return std::unexpected(*error);
  return window;
}

std::unique_ptr<MainWindow> MainWindow::start() {
  auto window = std::make_unique<MainWindow>();
  window->begin_view();
  return window;
}

void MainWindow::begin_view() {
  start_window_fonts();
  register_qml_types();
  engine_ = std::make_unique<QQmlApplicationEngine>();
  attach_window_to_engine(*engine_, this);
  // A QML plugin met on the loader thread sets itself up on this one and waits for it, and this
  // thread reads the planner until the view is built: the modules the first frame imports are
  // set up here first, so that the files below compile beside the read instead of after it.
  {
    QQmlComponent imports(engine_.get());
    imports.setData("import QtQuick\nimport QtQuick.Layouts\nQtObject {}\n",
                    QUrl(u"qrc:/QuillMark/imports"_qs));
  }
  // Building the view asks for the same files and waits for what is still compiling: the window,
  // the Today page and both of its bodies, the small first-run setup (shown while the planner has
  // no current class, when a new planner's short read leaves little time) before the main
  // column (made after the first frame without a current class).
  const QUrl files[] = {main_file(), ScreenFiles().page(static_cast<int>(PageId::Today)),
                        QUrl(u"qrc:/QuillMark/FirstRunSetup.qml"_qs),
                        QUrl(u"qrc:/QuillMark/TodayMainColumn.qml"_qs)};
  for (const QUrl& file : files) {
    compiling_.push_back(
        std::make_unique<QQmlComponent>(engine_.get(), file, QQmlComponent::Asynchronous));
  }
}

std::optional<WindowError> MainWindow::build_view() {
  if (qGuiApp == nullptr) return WindowError{u"no application object"_qs};
  if (window_) return std::nullopt;
  if (!engine_) begin_view();
  register_window_fonts();
  warm_first_frame_fonts();
  QStringList problems;
  QObject::connect(engine_.get(), &QQmlEngine::warnings, engine_.get(),
                   [&problems](const QList<QQmlError>& warnings) {
                     for (const QQmlError& warning : warnings) problems.push_back(warning.toString());
                   });
  engine_->load(main_file());
  QObject::disconnect(engine_.get(), &QQmlEngine::warnings, engine_.get(), nullptr);
  compiling_.clear();
  const QList<QObject*> roots = engine_->rootObjects();
  window_ = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
  if (window_ == nullptr) {
    engine_.reset();
    QString text = u"the window could not be built"_qs;
    if (!problems.isEmpty()) text += u": "_qs + problems.join(u"; "_qs);
    return WindowError{text};
  }
  window_->setIcon(BrandGlyph::window_icon());
  window_->installEventFilter(new WindowKeyScope(this, window_));
  return std::nullopt;
}

QQuickWindow* MainWindow::quick_window() const { return window_.data(); }

QQmlApplicationEngine* MainWindow::engine() const { return engine_.get(); }

void MainWindow::show() {
  if (window_) window_->show();
}

void MainWindow::hide() {
  if (window_) window_->hide();
}

void MainWindow::warm_pages() {
  if (!engine_ || !warm_.empty()) return;
  const ScreenFiles files;
  for (const PageId page : {PageId::Notes, PageId::Tasks, PageId::Grades, PageId::Week,
                            PageId::Settings}) {
    warm_.push_back(std::make_unique<QQmlComponent>(
        engine_.get(), files.page(static_cast<int>(page)), QQmlComponent::Asynchronous));
  }
  unseen_editor_ = std::make_unique<QQmlComponent>(
      engine_.get(), QUrl(u"qrc:/QuillMark/NoteEditor.qml"_qs), QQmlComponent::Asynchronous);
  if (unseen_editor_->isLoading()) {
    QObject::connect(unseen_editor_.get(), &QQmlComponent::statusChanged, unseen_editor_.get(),
                     [this] { make_unseen_editor(); });
  } else {
    make_unseen_editor();
  }
}

void MainWindow::make_unseen_editor() {
  if (unseen_editor_started_ || !unseen_editor_ || unseen_editor_->isLoading()) return;
  unseen_editor_started_ = true;
  // A file that cannot be made leaves the first opening to do it all, as before.
  if (unseen_editor_->isReady()) {
    const std::unique_ptr<QObject> made(unseen_editor_->create());
    if (const auto* item = qobject_cast<QQuickItem*>(made.get())) faces_to_warm_ = item_faces(*item);
  }
  warm_next_face();
}

void MainWindow::warm_next_face() {
  if (faces_to_warm_.isEmpty()) {
    unseen_editor_made_ = true;
    return;
  }
  warm_face(faces_to_warm_.takeFirst());
  // A face a turn of the event loop, so that a key or a frame waits for one face at most.
  QTimer::singleShot(0, unseen_editor_.get(), [this] { warm_next_face(); });
}

bool MainWindow::pages_warm() const {
  return !warm_.empty() && unseen_editor_made_ &&
         std::ranges::none_of(warm_, [](const auto& component) {
           return component->isLoading();
         });
}

void MainWindow::set_reminder_settings(const ReminderSettings& settings) {
  profile_more_actions_->set_reminder_settings(settings);
}

QString MainWindow::profile_photo_url() const {
  const QImage& photo = props_->profile_photo;
  if (photo.isNull()) return {};
  return u"image://quillmark/profile-photo/"_qs + QString::number(photo.cacheKey());
}

std::span<const char* const> MainWindow::callback_names() const {
  static constexpr const char* names[] = {
  QM_WINDOW_CALLBACKS(QM_CALLBACK_NAME)
  };
  return names;
}

QStringList MainWindow::unwired_callbacks() const {
  QStringList missing;
  for (const CallbackHost* host : callback_hosts())
    missing += host->callbacks_without_one_handler();
  return missing;
}

std::vector<CallbackHost*> MainWindow::callback_hosts() const {
  std::vector<CallbackHost*> hosts{const_cast<MainWindow*>(this)};
#define QM_GLOBAL_HOST(Type, getter) hosts.push_back(getter##_.get());
  QM_WINDOW_GLOBALS(QM_GLOBAL_HOST)
#undef QM_GLOBAL_HOST
  return hosts;
}

}  // namespace quillmark::app
// clang-format on
