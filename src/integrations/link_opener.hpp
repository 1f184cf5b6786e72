#pragma once
// Hands a web address or a file the program saved to the desktop, which opens it in the user's
// default application. Returns at once; the opened application is not waited for.

#include <expected>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::integrations {

// What may be opened: an http(s) address with a host, or the absolute path of an existing
// regular file that is neither executable nor a desktop entry (exports the program wrote).
// Never a file: or other-scheme address, a relative path, or text starting with "-".
struct OpenTarget {
  enum class Kind { Web, File };
  Kind kind;
  std::string address;
  bool operator==(const OpenTarget&) const = default;
};
std::expected<OpenTarget, std::string> check_openable(std::string_view address);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Success once the desktop has been asked; an error text when the address is refused or the
  // desktop could not be asked.
  virtual std::expected<void, std::string> open(std::string_view address) = 0;
};

// Through the desktop's URL handler (xdg-open and the like); needs the GUI application.
class SystemLinkOpener final : public LinkOpener {
 public:
  std::expected<void, std::string> open(std::string_view address) override;
};

// Applies the same checks and records what would have been opened, for tests and demo runs.
class RecordingLinkOpener final : public LinkOpener {
 public:
  std::expected<void, std::string> open(std::string_view address) override;
  std::vector<OpenTarget> opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<OpenTarget> opened_;
};

}  // namespace quillmark::integrations
