#pragma once
// The desktop portal's FileChooser over D-Bus (org.freedesktop.portal.FileChooser): the dialog
// runs in the portal's own process, which lists folders without this process opening anything.

#include <QObject>
#include <QVariantMap>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmark::app {

struct PortalRequest {
  bool save = false;
  std::string title;
  std::string suggested_name;  // save only
  std::string filter_name;
  std::vector<std::string> extensions;
};

// Nothing when the session has no portal or it refused the request; otherwise the portal's
// answer: a local path, or nothing when the student cancelled.
std::optional<std::optional<std::filesystem::path>> choose_with_portal(const PortalRequest& request);

// Asks the portal to close the dialog of the request waiting now, if any, and stops waiting for
// it: that request's answer is a cancel.
void close_portal_chooser();

// Receives the portal request's one Response signal (D-Bus signals reach only slots).
class PortalResponse : public QObject {
  Q_OBJECT
 public:
  bool answered = false;
  unsigned code = 2;
  QVariantMap results;

 signals:
  void arrived();

 public slots:
  void on_response(uint response, const QVariantMap& values);
};

}  // namespace quillmark::app
