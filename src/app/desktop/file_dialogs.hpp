#pragma once
// The system's file dialogs behind one replaceable chooser, so tests never open a real dialog.
// Nothing in this process may open a file in the planner's folder but SQLite: closing any
// descriptor of a file drops every POSIX lock the process holds on it, and another program's
// connection may then delete the live write-ahead log. So the desktop portal's chooser (its own
// process) is used where the session offers it, and otherwise Qt's dialog with a model that
// reads no file's contents.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmark::app {

// One file-type filter of a file dialog: its name and the extensions it shows, without dots.
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

// The path a save dialog answered, with the filter's first extension added to a name typed
// without any of its extensions ("week backup", "v1.2 notes"), so that the file is what the
// filter names and an open dialog of the same filter lists it. A filter of every file ("*") or of
// none adds nothing.
std::filesystem::path with_filter_extension(const std::filesystem::path& path,
                                            const FileFilter& filter);

// None when the student cancels.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<std::filesystem::path> save_path(const std::string& title,
                                                         const std::string& suggested_name,
                                                         const FileFilter& filter) = 0;
  virtual std::optional<std::filesystem::path> open_path(const std::string& title,
                                                         const FileFilter& filter) = 0;
  // Closes the dialog open now, if any, as if the student cancelled it.
  virtual void close_open() {}
};

// The portal's dialogs where the session has the portal, else the in-process dialog below, modal
// on the UI thread, unless a ScopedFileChooser replaced them.
FileChooser& file_chooser();

// Closes the chooser's open dialog as cancelled: a quit does not wait for the student to answer
// it (a logout that waits ends in SIGKILL).
void close_file_chooser();

class ScopedFileChooser {
 public:
  explicit ScopedFileChooser(std::shared_ptr<FileChooser> replacement);
  ~ScopedFileChooser();
  ScopedFileChooser(const ScopedFileChooser&) = delete;
  ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

 private:
  std::shared_ptr<FileChooser> previous_;
};

}  // namespace quillmark::app
