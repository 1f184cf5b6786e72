#pragma once
// The profile in the web application's document form, as backups, restores and sync exchange it.

#include <array>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// The thirteen keys of the web profile document, in the order they are handled.
inline constexpr std::array<std::string_view, 13> kWebProfileKeys = {
    "username",   "avatarUrl",  "theme",      "accent",      "postClassNudge",
    "quietHours", "finalsDate", "gradeScale", "customScale", "termStart",
    "termEnd",    "termName",   "pingsReadAt"};

// The web document of a profile (members in ascending key order). A web key held in `extra`
// wins over the typed field; `attention_days` and other `extra` members are not written.
Json profile_to_json(const Profile& profile);

// A copy of `profile` with the document's web keys merged in; other keys are ignored.
Profile profile_with(const Profile& profile, const Json& document);

}  // namespace quillmark::domain
