/*
 * Puts Qt's file dialogs behind a FileChooser that can be swapped. Callers ask file_chooser(),
 * which reads one process-wide slot; the slot starts with the Qt dialogs, and a ScopedFileChooser
 * puts another chooser there for its own lifetime. Both dialog methods build their filter with
 * name_filter and pass the answer through chosen.
 */
#include "app/file_dialogs.hpp"

#include <utility>

#include <QFileDialog>
#include <QStringList>

namespace quillmark::app {
namespace {

// A filter named "Images" with the extensions png and jpg becomes "Images (*.png *.jpg)", so
// extensions are given without their dot.
QString name_filter(const FileFilter& filter) {
  QStringList patterns;
  for (const auto& extension : filter.extensions) {
    patterns << QStringLiteral("*.") + QString::fromStdString(extension);
  }
  return QString::fromStdString(filter.name) + QStringLiteral(" (") + patterns.join(u' ') +
         QStringLiteral(")");
}

std::optional<std::filesystem::path> chosen(const QString& path) {
  // Qt answers a cancelled dialog with an empty string, which becomes no path rather than an empty
  // one.
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

class SystemFileChooser final : public FileChooser {
 public:
  std::optional<std::filesystem::path> save_path(const std::string& title,
                                                 const std::string& suggested_name,
                                                 const FileFilter& filter) override {
    return chosen(QFileDialog::getSaveFileName(nullptr, QString::fromStdString(title),
                                               QString::fromStdString(suggested_name),
                                               name_filter(filter)));
  }
  std::optional<std::filesystem::path> open_path(const std::string& title,
                                                 const FileFilter& filter) override {
    return chosen(QFileDialog::getOpenFileName(nullptr, QString::fromStdString(title), QString(),
                                               name_filter(filter)));
  }
};

std::shared_ptr<FileChooser>& current() {
  static std::shared_ptr<FileChooser> chooser = std::make_shared<SystemFileChooser>();
  return chooser;
}

}  // namespace

FileChooser& file_chooser() { return *current(); }

// The chooser found in the slot is kept and put back by the destructor, so nested scopes must end
// in reverse order. The replacement must not be null, because file_chooser() dereferences the slot
// unchecked.
ScopedFileChooser::ScopedFileChooser(std::shared_ptr<FileChooser> replacement)
    : previous_(std::exchange(current(), std::move(replacement))) {}

ScopedFileChooser::~ScopedFileChooser() { current() = std::move(previous_); }

}  // namespace quillmark::app
