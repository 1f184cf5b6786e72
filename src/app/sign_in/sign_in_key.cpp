#include "app/sign_in/sign_in_key.hpp"

#include <algorithm>

#ifndef QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY
#define QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY ""
#endif

namespace quillmark::app {
namespace {

bool blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  });
}

}  // namespace

std::string_view default_publishable_key() { return QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY; }

std::expected<std::string, std::string> sign_in_publishable_key(const Environment& env,
                                                                std::string_view built_default) {
  if (auto key = env.text("QUILLMARK_CLERK_PUBLISHABLE_KEY"); key && !blank(*key)) return *key;
  if (!blank(built_default)) return std::string(built_default);
  return std::unexpected(
      std::string("no sign-in key is set: give QUILLMARK_CLERK_PUBLISHABLE_KEY"));
}

}  // namespace quillmark::app
