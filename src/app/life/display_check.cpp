#include "app/life/display_check.hpp"

#include <string_view>
#include <vector>

namespace quillmark::app {
namespace {

// The value after a toolkit option given as `-name value` or `--name value`, as Qt reads it.
std::optional<std::string> option_value(std::span<const std::string> args, std::string_view name) {
  std::optional<std::string> found;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg.size() == name.size() + 1 && arg.front() == '-' && arg.substr(1) == name) {
      found = args[++i];
    }
  }
  return found;
}

bool named(const Environment& env, std::string_view name) {
  const auto value = env.raw(name);
  return value && !value->empty();
}

// The platforms Qt tries in turn ("xcb;offscreen"), each maybe with options after a colon.
std::vector<std::string_view> platform_names(std::string_view list) {
  std::vector<std::string_view> names;
  while (!list.empty()) {
    const auto end = list.find(';');
    std::string_view entry = list.substr(0, end);
    names.push_back(entry.substr(0, entry.find(':')));
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return names;
}

}  // namespace

std::optional<std::string> missing_display(const Environment& env,
                                           std::span<const std::string> args) {
  if (named(env, "DISPLAY") || named(env, "WAYLAND_DISPLAY") || option_value(args, "display"))
    return std::nullopt;
  std::optional<std::string> chosen = option_value(args, "platform");
  if (!chosen && named(env, "QT_QPA_PLATFORM")) chosen = env.raw("QT_QPA_PLATFORM");
  if (chosen) {
    for (const std::string_view name : platform_names(*chosen)) {
      if (name != "xcb") return std::nullopt;
    }
  } else if (env.raw("XDG_SESSION_TYPE") == std::optional<std::string>("wayland")) {
    // Qt then tries Wayland first, whose client library has a display name of its own.
    return std::nullopt;
  }
  return "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace quillmark::app
