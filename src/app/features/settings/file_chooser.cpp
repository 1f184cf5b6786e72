/*
 * Asks for a file to save or open through Qt's ready-made dialogs and returns the path, or nothing
 * when the dialog is cancelled. Callers hold only the FileChooser interface; each call blocks
 * until its dialog closes.
 */
#include <QFileDialog>
#include <QStringList>

#include "app/features/settings/settings_state.hpp"

namespace quillmark::app {
namespace {

// Builds Qt's filter text, with the patterns in brackets after the name: "Images" with jpg and png
// becomes "Images (*.jpg *.png)". Extensions therefore come without a dot.
QString name_filter(const FileFilter& filter) {
  QStringList patterns;
  for (const auto& extension : filter.extensions) {
    patterns << QStringLiteral("*.") + QString::fromStdString(extension);
  }
  return QString::fromStdString(filter.name) + QStringLiteral(" (") + patterns.join(u' ') +
         QStringLiteral(")");
}

// Qt reports a cancelled dialog as an empty string, which must not pass for a real path.
std::optional<std::filesystem::path> chosen(const QString& path) {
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
    // The empty QString leaves the starting folder to Qt.
    return chosen(QFileDialog::getOpenFileName(nullptr, QString::fromStdString(title), QString(),
                                               name_filter(filter)));
  }
};

}  // namespace

std::shared_ptr<FileChooser> system_file_chooser() { return std::make_shared<SystemFileChooser>(); }

}  // namespace quillmark::app
