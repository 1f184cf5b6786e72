/*
 * Keeps a copy of the environment variables and reads it in layers, each adding a condition: text
 * filters raw, setting filters text, and setting_or adds a fallback. Changes made to the process's
 * environment after from_process are not seen.
 */
#include "app/environment/environment.hpp"

#include <unistd.h>

#include "domain/text/unicode_text.hpp"

namespace quillmark::app {

Environment::Environment(std::map<std::string, std::string, std::less<>> vars)
    : vars_(std::move(vars)) {}

Environment Environment::from_process() {
  std::map<std::string, std::string, std::less<>> vars;
  // environ itself can be null, for instance after clearenv, and otherwise ends with a null entry.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view line = *entry;
    // Splits at the first equals sign, so "A=b=c" gives the name "A" and the value "b=c".
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    // emplace keeps the first entry when a name occurs twice.
    vars.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
  }
  return Environment(std::move(vars));
}

bool Environment::present(std::string_view name) const { return vars_.contains(name); }

std::optional<std::string> Environment::raw(std::string_view name) const {
  const auto it = vars_.find(name);
  if (it == vars_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Environment::text(std::string_view name) const {
  auto value = raw(name);
  if (value && !domain::is_valid_utf8(*value)) return std::nullopt;
  return value;
}

std::optional<std::string> Environment::setting(std::string_view name) const {
  auto value = text(name);
  if (value && domain::is_blank(*value)) return std::nullopt;
  return value;
}

std::optional<std::string> Environment::setting_or(std::string_view name,
                                                   std::string_view fallback) const {
  if (auto value = setting(name)) return value;
  if (domain::is_blank(fallback)) return std::nullopt;
  return std::string(fallback);
}

}  // namespace quillmark::app
