/*
 * Puts an icon with a three-item menu in the system tray and turns clicks into short text messages
 * for a sink. create builds the menu, wires its actions to post_message, decodes the icon and
 * shows it last, so a failure on the way returns before an icon is visible.
 */
#include "app/desktop/tray.hpp"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "app/core/ui_thread.hpp"

namespace quillmark::app {
namespace {

constexpr const char* kIconResource = ":/quillmark/tray-icon.png";

// Menu clicks reach the window one event-loop turn later, never inside the menu's own handling.
void post_message(const TrayPresence::MessageSink& sink, QString message) {
  // The task owns copies of the sink and the text, because the click handler has returned by the
  // time it runs.
  post_to_ui([sink, message = std::move(message)] { sink(message); });
}

}  // namespace

std::expected<QImage, std::string> decode_tray_icon(const QString& resource) {
  QImage image;
  if (!image.load(resource)) return std::unexpected(std::string("could not decode the tray icon"));
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    return std::unexpected(std::string("the tray icon is empty"));
  }
  // An icon without alpha becomes opaque RGBA; one with alpha keeps it.
  return image.convertToFormat(QImage::Format_RGBA8888);
}

TrayPresence::~TrayPresence() {
  // icon_ is null when create gave up before making it. It is declared after menu_, so it is also
  // destroyed first, while the menu it refers to still exists.
  if (icon_) icon_->hide();
}

std::expected<std::unique_ptr<TrayPresence>, std::string> TrayPresence::create(bool login_enabled,
                                                                               MessageSink sink) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    return std::unexpected(std::string("the desktop offers no system tray"));
  }
  std::unique_ptr<TrayPresence> tray(new TrayPresence());
  tray->menu_ = std::make_unique<QMenu>();
  QMenu& menu = *tray->menu_;
  QAction* open = menu.addAction(QStringLiteral("Open QuillMark"));
  menu.addSeparator();
  tray->login_item_ = menu.addAction(QStringLiteral("Open at login"));
  // Qt flips the check mark of a checkable action before it emits triggered, so login_checked
  // already gives the new choice when "login" arrives.
  tray->login_item_->setCheckable(true);
  tray->login_item_->setChecked(login_enabled);
  menu.addSeparator();
  QAction* quit = menu.addAction(QStringLiteral("Quit QuillMark"));

  QObject::connect(open, &QAction::triggered, &menu, [sink] { post_message(sink, "show"); });
  QObject::connect(tray->login_item_, &QAction::triggered, &menu,
                   [sink] { post_message(sink, "login"); });
  QObject::connect(quit, &QAction::triggered, &menu, [sink] { post_message(sink, "quit"); });

  auto icon = decode_tray_icon(QString::fromLatin1(kIconResource));
  if (!icon) return std::unexpected(icon.error());
  tray->icon_ = std::make_unique<QSystemTrayIcon>();
  tray->icon_->setIcon(QIcon(QPixmap::fromImage(*icon)));
  tray->icon_->setToolTip(QStringLiteral("QuillMark"));
  // setContextMenu does not take ownership; menu_ keeps the menu alive.
  tray->icon_->setContextMenu(&menu);
  // The icon has no action of its own: a left click opens the same menu a right click does.
  QObject::connect(tray->icon_.get(), &QSystemTrayIcon::activated, &menu,
                   [menu = &menu](QSystemTrayIcon::ActivationReason reason) {
                     if (reason == QSystemTrayIcon::Trigger) menu->popup(QCursor::pos());
                   });
  tray->icon_->show();
  return tray;
}

// setChecked does not emit triggered, so correcting the mark from code posts no "login" message.
void TrayPresence::set_login_checked(bool checked) { login_item_->setChecked(checked); }

bool TrayPresence::login_checked() const { return login_item_->isChecked(); }

}  // namespace quillmark::app
