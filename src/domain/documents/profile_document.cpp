/*
 * Moves a profile between its typed fields and the web document. Six web keys have typed fields;
 * the other seven travel as raw JSON in `extra`, which both directions share.
 */
#include "domain/documents/profile_document.hpp"

#include "domain/tasks/deadline.hpp"

namespace quillmark::domain {

namespace {

// Gives none for a value that is not a text and for a date that does not exist.
std::optional<Date> strict_date(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return parse_date(value.get_ref<const std::string&>());
}

}  // namespace

Json profile_to_json(const Profile& p) {
  Json doc = Json::object();
  doc["username"] = p.username;
  doc["theme"] = p.theme == ProfileTheme::Dark ? "dark" : "light";
  doc["accent"] = p.accent == ProfileAccent::Ocean ? "ocean" : "pink";
  if (p.finals_date) doc["finalsDate"] = day_text(*p.finals_date);
  if (p.term_start) doc["termStart"] = day_text(*p.term_start);
  if (p.term_end) doc["termEnd"] = day_text(*p.term_end);
  // Must come after the typed fields, because a key in `extra` replaces what they wrote.
  if (p.extra.is_object()) {
    for (std::string_view key : kWebProfileKeys) {
      if (const auto it = p.extra.find(key); it != p.extra.end()) doc[std::string(key)] = *it;
    }
  }
  return doc;
}

Profile profile_with(const Profile& profile, const Json& document) {
  Profile p = profile;
  if (!document.is_object()) return p;
  // Storing by key in a Json array or text would throw.
  if (!p.extra.is_object()) p.extra = Json::object();
  for (std::string_view key : kWebProfileKeys) {
    const auto it = document.find(key);
    // An absent key leaves the profile as it was, but a present one with an unreadable value may
    // reset it: "finalsDate": null clears the date, and a theme other than "dark" becomes Light.
    // Only the username ignores a value that is not a text.
    if (it == document.end()) continue;
    const Json& v = *it;
    if (key == "username") {
      if (v.is_string()) p.username = v.get<std::string>();
    } else if (key == "theme") {
      p.theme = v.is_string() && v.get_ref<const std::string&>() == "dark" ? ProfileTheme::Dark
                                                                           : ProfileTheme::Light;
    } else if (key == "accent") {
      p.accent = v.is_string() && v.get_ref<const std::string&>() == "ocean" ? ProfileAccent::Ocean
                                                                             : ProfileAccent::Pink;
    } else if (key == "finalsDate") {
      p.finals_date = strict_date(v);
    } else if (key == "termStart") {
      p.term_start = strict_date(v);
    } else if (key == "termEnd") {
      p.term_end = strict_date(v);
    } else {
      p.extra[std::string(key)] = v;
    }
  }
  return p;
}

}  // namespace quillmark::domain
