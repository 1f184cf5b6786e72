/*
 * Settles the sign-in key at run time: the environment's setting is asked first with the
 * compiled-in text as its fallback, and a missing key comes back as an error text, not an
 * exception.
 */
#include "app/sign_in/sign_in_key.hpp"

#ifndef QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY
#define QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY ""
#endif

namespace quillmark::app {

std::string_view default_publishable_key() { return QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY; }

std::expected<std::string, std::string> sign_in_publishable_key(const Environment& env,
                                                                std::string_view built_default) {
  if (auto key = env.setting_or("QUILLMARK_CLERK_PUBLISHABLE_KEY", built_default)) return *key;
  return std::unexpected(
      std::string("no sign-in key is set: give QUILLMARK_CLERK_PUBLISHABLE_KEY"));
}

}  // namespace quillmark::app
