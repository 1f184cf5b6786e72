/*
 * Takes the open note out of the planner as a Word file or as an HTML page for the browser to
 * print. Both paths start from the draft and end in write_new_file: the Word export goes through
 * replace_file, while printing first obtains a private folder. Failures come back as text and end
 * up in note_error. Opening the page happens on a detached thread, which reports back by posting
 * to the UI thread.
 */
#include "app/features/notes/note_exports.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/desktop/file_dialogs.hpp"
#include "app/desktop/focus_sound.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "domain/notes/document.hpp"
#include "domain/notes/note_text.hpp"

namespace quillmark::app {
namespace {

std::string strerror_text(int code) { return std::strerror(code); }

// A write may take only part of the bytes, so the view is shortened by what was taken until it is
// empty; an interrupted call is simply repeated.
std::expected<void, std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(strerror_text(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Called from the print thread, so it touches the state only inside the posted call. The cell is
// held weakly: if the program's state is gone by then, the message is dropped.
void report_print_failure(const WeakWindow& window, const std::weak_ptr<AppCell>& weak_cell,
                          std::string error) {
  post_to_ui([window, weak_cell, error = std::move(error)] {
    const auto cell = weak_cell.lock();
    if (!cell) return;
    with_state(window, cell, [error](MainWindow& w, AppState& s) {
      s.note_error = "Could not open the print dialog: " + error;
      after_change(w, s, Changed::NotesPage);
    });
  });
}

}  // namespace

// Works on UTF-8 bytes but yields one "_" per replaced character: "Café: 2" becomes "Caf__ 2", one
// for the two-byte "é" and one for the colon.
std::string export_file_stem(const domain::Note& note) {
  std::string stem = domain::notes::note_title(note);
  std::string out;
  for (std::size_t i = 0; i < stem.size();) {
    const auto byte = static_cast<unsigned char>(stem[i]);
    // Every byte of a multi-byte character belongs to one character: one "_" for all of them.
    std::size_t size = 1;
    // The lead byte tells the character's length, tested from the highest range down because each
    // lower bound also admits the longer forms.
    if (byte >= 0xF0) {
      size = 4;
    } else if (byte >= 0xE0) {
      size = 3;
    } else if (byte >= 0xC0) {
      size = 2;
    }
    const char c = stem[i];
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == ' ';
    out.push_back(keep ? c : '_');
    i += size;
  }
  return out;
}

std::expected<std::filesystem::path, std::string> private_temp_dir(
    const std::filesystem::path& parent) {
  const auto dir = parent / ("quillmark-" + std::to_string(::getuid()));
  // A folder left by an earlier run is accepted here, which is why its type, owner and mode are
  // checked below.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected(strerror_text(errno));
  struct stat info {};
  // lstat describes a link itself rather than its target, so a link fails the directory test.
  if (::lstat(dir.c_str(), &info) != 0) return std::unexpected(strerror_text(errno));
  // The mask covers the group and other bits: 0700 passes, while 0750 leaves 050 and is refused.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
    return std::unexpected(std::string("the folder for temporary files is not private"));
  }
  return dir;
}

std::expected<void, std::string> write_new_file(const std::filesystem::path& path,
                                                std::string_view bytes) {
  // O_EXCL makes creation fail if the name is taken, so the unlink below can only remove a file
  // this call made.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::unexpected(strerror_text(errno));
  auto written = write_all(fd, bytes);
  if (written && ::fsync(fd) != 0) written = std::unexpected(strerror_text(errno));
  // close comes first in the condition so that it runs even after a failed write; the earlier
  // error is then the one kept.
  if (::close(fd) != 0 && written) written = std::unexpected(strerror_text(errno));
  if (!written) ::unlink(path.c_str());
  return written;
}

std::expected<void, std::string> replace_file(const std::filesystem::path& path,
                                              std::string_view bytes) {
  auto temporary = path;
  // The new file sits in the same folder because rename cannot cross file systems. For
  // "essay.docx" the name is ".essay.docx.", a fresh id and ".part".
  temporary.replace_filename("." + path.filename().string() + "." + new_note_id() + ".part");
  if (auto written = write_new_file(temporary, bytes); !written) return written;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved before unlink, which may overwrite errno.
    const int code = errno;
    ::unlink(temporary.c_str());
    return std::unexpected(strerror_text(code));
  }
  return {};
}

void on_export_note_word(MainWindow& window, AppState& state) {
  if (!state.note_draft) return;
  // A copy, so the file name and the contents come from the same note whatever happens to the
  // draft while the dialog is open.
  const domain::Note note = *state.note_draft;
  const auto chosen =
      file_chooser().save_path("Export note as Microsoft Word", export_file_stem(note) + ".docx",
                               {"Microsoft Word document", {"docx"}});
  if (!chosen) return;
  auto bytes = domain::notes::document::word_bytes(note);
  // A failed conversion and a failed write share one result, and so one error message; with no
  // bytes the chosen file is left untouched.
  std::expected<void, std::string> written =
      bytes ? replace_file(*chosen, *bytes) : std::unexpected(bytes.error());
  if (written) return;
  state.note_error = "Could not export this note: " + written.error();
  after_change(window, state, Changed::NotesPage);
}

void on_print_note(MainWindow& window, const AppCellRef& cell, AppState& state) {
  if (!state.note_draft) return;
  const auto fail = [&](const std::string& error) {
    state.note_error = "Could not open the print dialog: " + error;
    after_change(window, state, Changed::NotesPage);
  };
  const auto temp = user_temp_dir();
  if (!temp) return fail(temp.error());
  const auto dir = private_temp_dir(*temp);
  if (!dir) return fail(dir.error());
  // A fresh id for each print keeps write_new_file from meeting an existing page.
  const auto page = *dir / ("quillmark-note-" + new_note_id() + ".html");
  if (auto written = write_new_file(page, domain::notes::document::print_html(*state.note_draft));
      !written) {
    return fail(written.error());
  }
  auto links = state.adapters.links;
  if (!links) return fail("there is no way to open pages here");
  // The opener is waited for, and that can take a while: the window keeps answering meanwhile.
  std::thread([links, page, window = WeakWindow(&window),
               weak_cell = std::weak_ptr<AppCell>(cell)] {
    // Two failures are told apart: the opener could not be run, or it ran and returned a nonzero
    // code. Zero reports nothing.
    const auto ran = links->run(page.string());
    if (!ran) {
      report_print_failure(window, weak_cell, ran.error());
    } else if (*ran != 0) {
      report_print_failure(window, weak_cell, "the browser could not open the print page");
    }
  }).detach();
}

}  // namespace quillmark::app
