#include "app/desktop/file_dialogs.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include "app/desktop/portal_file_chooser.hpp"

namespace quillmark::app {
namespace {

QString name_filter(const FileFilter& filter) {
  QStringList patterns;
  for (const auto& extension : filter.extensions) {
    patterns << QStringLiteral("*.") + QString::fromStdString(extension);
  }
  return QString::fromStdString(filter.name) + QStringLiteral(" (") + patterns.join(u' ') +
         QStringLiteral(")");
}

bool ends_with_extension(const std::string& name, const std::string& extension) {
  const std::string dotted = "." + extension;
  if (name.size() <= dotted.size()) return false;
  return std::equal(dotted.rbegin(), dotted.rend(), name.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

std::optional<std::filesystem::path> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

// Icons and kinds from what the listing already says (folder or file, and the name): the
// default provider asks the MIME database, which opens any file whose name does not settle its
// type ("quillmark.sqlite-wal") to read its first bytes.
class ContentBlindIcons final : public QAbstractFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override {
    return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QStringLiteral("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" file");
  }
};

ContentBlindIcons& content_blind_icons() {
  static ContentBlindIcons provider;
  return provider;
}

// Names and kinds only, from the file system's listing, never from a file's contents.
void make_content_blind(QFileDialog& dialog) {
  // A desktop's own in-process dialog (GTK's, say) reads files of the folder it shows.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Custom folder icons come from a file inside each folder.
  dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
  dialog.setIconProvider(&content_blind_icons());
}

// The in-process dialog open now, for a quit to close.
QPointer<QFileDialog>& open_dialog() {
  static QPointer<QFileDialog> dialog;
  return dialog;
}

// The in-process save dialog: the extension goes on the name before the dialog takes it, so
// that it asks before replacing the file it will really write.
class SaveDialog final : public QFileDialog {
 public:
  SaveDialog(const std::string& title, const FileFilter& filter)
      : QFileDialog(nullptr, QString::fromStdString(title), QString(), name_filter(filter)),
        filter_(filter) {}

  void accept() override {
    const QStringList typed = selectedFiles();
    // A folder's name opens the folder.
    if (!typed.isEmpty() && !QFileInfo(typed.front()).isDir()) {
      const QString named = QString::fromStdString(
          with_filter_extension(typed.front().toStdString(), filter_).string());
      // Into the name field itself: the dialog reads what it says, and selectFile leaves the
      // field alone while it holds the keyboard.
      auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (named != typed.front() && field != nullptr) field->setText(named);
    }
    QFileDialog::accept();
  }

 private:
  FileFilter filter_;
};

std::optional<std::filesystem::path> run_dialog(QFileDialog& dialog) {
  open_dialog() = &dialog;
  const int result = dialog.exec();
  open_dialog() = nullptr;
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen(dialog.selectedFiles().front());
}

class SystemFileChooser final : public FileChooser {
 public:
  std::optional<std::filesystem::path> save_path(const std::string& title,
                                                 const std::string& suggested_name,
                                                 const FileFilter& filter) override {
    if (auto answer = choose_with_portal(
            {true, title, suggested_name, filter.name, filter.extensions})) {
      if (!*answer) return std::nullopt;
      return with_filter_extension(**answer, filter);
    }
    SaveDialog dialog(title, filter);
    make_content_blind(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QString::fromStdString(suggested_name));
    return run_dialog(dialog);
  }
  std::optional<std::filesystem::path> open_path(const std::string& title,
                                                 const FileFilter& filter) override {
    if (auto answer = choose_with_portal({false, title, {}, filter.name, filter.extensions})) {
      return *answer;
    }
    QFileDialog dialog(nullptr, QString::fromStdString(title), QString(), name_filter(filter));
    make_content_blind(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run_dialog(dialog);
  }
  void close_open() override {
    close_portal_chooser();
    if (QFileDialog* dialog = open_dialog()) dialog->reject();
  }
};

std::shared_ptr<FileChooser>& current() {
  static std::shared_ptr<FileChooser> chooser = std::make_shared<SystemFileChooser>();
  return chooser;
}

}  // namespace

std::filesystem::path with_filter_extension(const std::filesystem::path& path,
                                            const FileFilter& filter) {
  const auto named = std::find_if(filter.extensions.begin(), filter.extensions.end(),
                                  [](const std::string& extension) { return extension != "*"; });
  if (named == filter.extensions.end() || path.filename().empty()) return path;
  const std::string name = path.filename().string();
  for (const auto& extension : filter.extensions) {
    if (extension == "*" || ends_with_extension(name, extension)) return path;
  }
  std::filesystem::path saved = path;
  saved += name.back() == '.' ? *named : "." + *named;
  return saved;
}

FileChooser& file_chooser() { return *current(); }

void close_file_chooser() { current()->close_open(); }

ScopedFileChooser::ScopedFileChooser(std::shared_ptr<FileChooser> replacement)
    : previous_(std::exchange(current(), std::move(replacement))) {}

ScopedFileChooser::~ScopedFileChooser() { current() = std::move(previous_); }

}  // namespace quillmark::app
