#pragma once
// The program's presence in the tray: a system-tray icon whose menu brings the window back,
// switches open at login and quits. Its menu only posts messages ("show", "login", "quit") to the
// window's message handler; it never touches the state or the window itself.

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include <QImage>
#include <QString>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace quillmark::app {

// The tray icon decoded into 8-bit RGBA pixels, or the reason it could not be.
std::expected<QImage, std::string> decode_tray_icon(const QString& resource);

class TrayPresence {
 public:
  // Receives the menu's messages on the UI thread, one event-loop turn after the click.
  using MessageSink = std::function<void(const QString&)>;

  ~TrayPresence();
  TrayPresence(const TrayPresence&) = delete;
  TrayPresence& operator=(const TrayPresence&) = delete;

  // Builds the menu and the icon; the error text follows "no tray icon: ".
  static std::expected<std::unique_ptr<TrayPresence>, std::string> create(bool login_enabled,
                                                                          MessageSink sink);

  void set_login_checked(bool checked);
  bool login_checked() const;
  QMenu* menu() const { return menu_.get(); }

 private:
  TrayPresence() = default;

  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  QAction* login_item_ = nullptr;  // owned by the menu
};

}  // namespace quillmark::app
