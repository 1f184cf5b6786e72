#pragma once
// The publishable key of the sign-in service. The program carries no key of its own: it comes
// from QUILLMARK_CLERK_PUBLISHABLE_KEY, or from the build setting of the same purpose.

#include <expected>
#include <string>
#include <string_view>

#include "app/environment/environment.hpp"

namespace quillmark::app {

// The build's default key (the CMake setting QUILLMARK_DEFAULT_CLERK_PUBLISHABLE_KEY); empty
// unless the build sets one.
std::string_view default_publishable_key();

// The variable's value (untrimmed) when it is set and not blank; else `built_default`; an error
// text when neither gives a key.
std::expected<std::string, std::string> sign_in_publishable_key(
    const Environment& env, std::string_view built_default = default_publishable_key());

}  // namespace quillmark::app
