#pragma once
// Hands a web or mail address, or a file the program saved, to the desktop's opener command, which
// opens it in the user's default application. The opened application is never waited for.

#include <expected>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::integrations {

// What may be opened: an http(s) address with a host, a mailto address whose fields only
// address and word the message, or the absolute path of an existing regular file that is
// neither executable nor a desktop entry (exports the program wrote). Never a file: or
// other-scheme address, a relative path, or text starting with "-".
struct OpenTarget {
  enum class Kind { Web, Mail, File };
  Kind kind;
  std::string address;
  bool operator==(const OpenTarget&) const = default;
};
std::expected<OpenTarget, std::string> check_openable(std::string_view address);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Success once the opener has started, without waiting for it; an error text when the
  // address is refused or the opener could not be started.
  virtual std::expected<void, std::string> open(std::string_view address) = 0;
  // Starts the opener the same way and waits for it to end: its exit status, 0 when it opened
  // the address.
  virtual std::expected<int, std::string> run(std::string_view address) = 0;
};

// Through the desktop's opener command, xdg-open, found on PATH; the address is its one argument.
class SystemLinkOpener final : public LinkOpener {
 public:
  std::expected<void, std::string> open(std::string_view address) override;
  std::expected<int, std::string> run(std::string_view address) override;
};

// Applies the same checks and records what would have been opened, for tests and demo runs.
class RecordingLinkOpener final : public LinkOpener {
 public:
  std::expected<void, std::string> open(std::string_view address) override;
  std::expected<int, std::string> run(std::string_view address) override;
  std::vector<OpenTarget> opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<OpenTarget> opened_;
};

}  // namespace quillmark::integrations
