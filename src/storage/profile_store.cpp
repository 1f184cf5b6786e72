/*
 * Keeps the profile as one JSON document in the row with id 1. Reading goes from stored_row
 * through the strict parser to profile_from_document, which refuses a malformed document instead
 * of filling gaps with defaults. Writing goes from profile_document to an upsert in save, which
 * save_edit and save_change also use after merging with the stored profile. The document's reader
 * and writer must agree on member names and on the variant words.
 */
#include "storage/profile_store.hpp"

#include "domain/core/strict_json.hpp"
#include "domain/tasks/deadline.hpp"
#include "storage/edit_writes.hpp"
#include "storage/row_json.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

namespace strict = domain::strict;
using domain::Json;
using domain::Profile;
using Read = std::expected<void, std::string>;

// The value must be a string, as get<std::string> throws on other types; both callers check this
// first. A theme of "blue" gives: unknown variant `blue`, expected `light` or `dark`.
std::string unknown_variant(const Json& v, std::string_view expected) {
  return "unknown variant `" + v.get<std::string>() + "`, expected " + std::string(expected);
}

// An optional "%Y-%m-%d" date member; missing or null is unset.
Read read_date(const Json& doc, std::string_view key, std::optional<domain::Date>& out) {
  const Json* v = strict::optional(doc, key);
  if (v == nullptr || v->is_null()) return {};
  if (!v->is_string())
    return std::unexpected(strict::invalid_type(*v, "a date in the form YYYY-MM-DD"));
  out = domain::parse_date(v->get_ref<const std::string&>());
  // Text that is no valid date is an error, not an unset date, so a damaged value is not silently
  // dropped.
  if (!out) return std::unexpected(strict::invalid_value(*v, "a date in the form YYYY-MM-DD"));
  return {};
}

std::expected<Profile, std::string> profile_from_document(const Json& doc) {
  if (!doc.is_object()) return std::unexpected(strict::invalid_type(doc, "struct Profile"));
  Profile p;
  // All four are checked before any is read, so the at() calls below cannot throw on a missing
  // key. A document with a numeric theme and no accent is therefore reported for the accent.
  for (const char* key : {"username", "theme", "accent", "attention_days"}) {
    if (auto r = strict::required(doc, key); !r) return std::unexpected(r.error());
  }
  auto username = strict::as_string(doc.at("username"));
  if (!username) return std::unexpected(username.error());
  p.username = std::move(*username);

  const Json& theme = doc.at("theme");
  if (!theme.is_string()) return std::unexpected(strict::invalid_type(theme, "`light` or `dark`"));
  // "light" assigns nothing and leaves the theme that a new Profile starts with; any other word is
  // refused. The accent below works the same way with "pink".
  if (theme == "dark") p.theme = domain::ProfileTheme::Dark;
  else if (theme != "light") return std::unexpected(unknown_variant(theme, "`light` or `dark`"));

  const Json& accent = doc.at("accent");
  if (!accent.is_string())
    return std::unexpected(strict::invalid_type(accent, "`pink` or `ocean`"));
  if (accent == "ocean") p.accent = domain::ProfileAccent::Ocean;
  else if (accent != "pink") return std::unexpected(unknown_variant(accent, "`pink` or `ocean`"));

  // The limit of 255 keeps the cast below lossless; a value of 300 would otherwise wrap to 44.
  auto days = strict::as_unsigned(doc.at("attention_days"), 255, "u8");
  if (!days) return std::unexpected(days.error());
  p.attention_days = static_cast<std::uint8_t>(*days);

  if (auto r = read_date(doc, "term_start", p.term_start); !r) return std::unexpected(r.error());
  if (auto r = read_date(doc, "term_end", p.term_end); !r) return std::unexpected(r.error());
  if (auto r = read_date(doc, "finals_date", p.finals_date); !r) return std::unexpected(r.error());
  // A missing extra is accepted, but an explicit null is refused as not being a map, unlike the
  // dates above.
  if (const Json* extra = strict::optional(doc, "extra")) {
    if (!extra->is_object()) return std::unexpected(strict::invalid_type(*extra, "a map"));
    p.extra = *extra;
  }
  return p;
}

// An unset date is written as null, so the member is present in the document, and read_date turns
// it back into unset.
Json date_or_null(const std::optional<domain::Date>& d) {
  return d ? Json(domain::day_text(*d)) : Json(nullptr);
}

// The stored document: its members in this fixed order, compact.
Result<std::string> profile_document(const Profile& p) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["username"] = p.username;
  doc["theme"] = p.theme == domain::ProfileTheme::Dark ? "dark" : "light";
  doc["accent"] = p.accent == domain::ProfileAccent::Ocean ? "ocean" : "pink";
  doc["attention_days"] = p.attention_days;
  doc["term_start"] = date_or_null(p.term_start);
  doc["term_end"] = date_or_null(p.term_end);
  doc["finals_date"] = date_or_null(p.finals_date);
  // A value that is not an object is written as an empty one, because the reader would refuse the
  // whole profile over it.
  doc["extra"] = p.extra.is_object() ? p.extra : Json::object();  // byte order of the keys
  // dump() throws on strings that are not valid UTF-8, such as a broken username; that becomes an
  // ordinary storage error here.
  try {
    return doc.dump();
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(StorageError::json(e.what()));
  }
}

}  // namespace

// The default stands in for an absent row alone: a row that fails to parse is returned as an
// error, so it is not mistaken for a new profile.
Result<Profile> ProfileStore::get() {
  auto stored = stored_row();
  if (!stored) return std::unexpected(stored.error());
  return std::move(*stored).value_or(Profile{});
}

Result<std::optional<Profile>> ProfileStore::stored_row() {
  auto text = sqlite::query_text(db_, "SELECT data FROM profile WHERE id = 1");
  if (!text) return std::unexpected(text.error());
  if (!*text) return std::optional<Profile>();
  auto doc = row_json::read_strict_value(**text);
  if (!doc) return std::unexpected(doc.error());
  auto p = profile_from_document(*doc);
  if (!p) return std::unexpected(StorageError::json(p.error()));
  return std::optional<Profile>(std::move(*p));
}

Result<void> ProfileStore::save(const Profile& p, domain::Instant now) {
  // Built before the transaction opens, so a profile that cannot be serialized costs no write
  // lock.
  auto doc = profile_document(p);
  if (!doc) return std::unexpected(doc.error());
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt = sqlite::Statement::prepare(db_, rows::kProfileUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, *doc).bind_int(2, now);
    return stmt->run();
  });
}

Result<Profile> ProfileStore::save_edit(const domain::RecordEdit<Profile>& edit,
                                        domain::Instant now) {
  // A row removed meanwhile comes back with the edit whole, as the writer's copy holds it, not as
  // the default profile that an absent row reads as.
  return rows::write_edit(
      db_, edit, [&] { return stored_row(); },
      [&](const Profile& profile, const Profile*) { return save(profile, now); });
}

Result<Profile> ProfileStore::save_change(const Profile& read,
                                          const std::function<void(Profile&)>& change,
                                          domain::Instant now) {
  // Passes stored_row rather than get, as get would hide a removed row behind the default profile.
  // The callback ignores its second argument because save replaces the whole document.
  return rows::write_change(
      db_, read, change, [&] { return stored_row(); },
      [&](const Profile& profile, const Profile*) { return save(profile, now); });
}

}  // namespace quillmark::storage
