#pragma once
// The process's environment, read by three rules: by presence (the variable counts whenever it
// exists, an empty value included), as text (it counts only when its value is valid UTF-8) or as
// a setting (text that is not blank).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::app {

class Environment {
 public:
  Environment() = default;
  explicit Environment(std::map<std::string, std::string, std::less<>> vars);
  // A copy of the process's environment as it is now.
  static Environment from_process();

  bool present(std::string_view name) const;
  // The raw bytes of a present variable.
  std::optional<std::string> raw(std::string_view name) const;
  // The value when present and valid UTF-8; otherwise as if absent.
  std::optional<std::string> text(std::string_view name) const;
  // A setting's value, untrimmed: as text, and not blank (white space of any kind, such as a
  // no-break space, is blank); otherwise as if unset.
  std::optional<std::string> setting(std::string_view name) const;
  // The setting's value, else `fallback` where that is not blank; otherwise nothing.
  std::optional<std::string> setting_or(std::string_view name, std::string_view fallback) const;

 private:
  std::map<std::string, std::string, std::less<>> vars_;
};

}  // namespace quillmark::app
