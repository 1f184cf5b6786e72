#pragma once
// What the program prints (Qt's warnings, the QML engine's among them) while a test acts.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>
#include <vector>

namespace quillmark::app::testing {

// The messages printed while `body` ran.
inline std::vector<std::string> messages_during(const std::function<void()>& body) {
  static std::vector<std::string>* seen = nullptr;
  std::vector<std::string> out;
  seen = &out;
  const QtMessageHandler before =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        seen->push_back(text.toStdString());
      });
  body();
  qInstallMessageHandler(before);
  seen = nullptr;
  return out;
}

}  // namespace quillmark::app::testing
