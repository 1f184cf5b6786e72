/*
 * Turns the profile's web document into a backend row and back, and packs the game state into a
 * row. Both profile directions use the same cleaners for feeds, quotes, scale bands, quiet hours
 * and attention days, so these follow one set of limits whichever side they come from. Unusable
 * values are dropped or replaced by null or a default instead of raising an error, so a caller
 * gets no sign that something was left out. The functions keep no state between calls.
 */
#include "sync/profile_rows.hpp"

#include <cmath>
#include <limits>

#include "domain/core/js_number.hpp"
#include "domain/grades/gpa.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"
#include "sync/map_rules.hpp"

namespace quillmark::sync::map {

namespace {

constexpr std::size_t kMaxFeeds = 5;
// Counted in UTF-16 units, as `cut_units` does, not in bytes.
constexpr std::size_t kMaxFeedLabelUnits = 60;
constexpr std::size_t kMaxQuotes = 30;
constexpr std::size_t kMaxQuoteUnits = 200;
// 23:59 as minutes since midnight.
constexpr std::int64_t kLastMinute = 1439;

const std::string& text_of(const json& v) { return v.get_ref<const std::string&>(); }

// Null and blank text count as 0 and booleans as 0 or 1, as in JavaScript's number conversion. A
// missing value, an array or an object gives NaN, which `minute_of_day` refuses.
double quiet_number(const json* v) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (v == nullptr) return nan;
  if (v->is_null()) return 0;
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    const std::string_view t = domain::trim_white_space(text_of(*v));
    return t.empty() ? 0 : domain::parse_decimal_number(t);
  }
  return nan;
}

// Rounds halves up: 1439.4 gives 1439, while 1439.5 becomes 1440 and is refused. The range is
// checked before the cast because casting a double that does not fit is undefined.
std::optional<std::int64_t> minute_of_day(double x) {
  const double r = std::floor(x + 0.5);
  if (!std::isfinite(r) || r < 0 || r > static_cast<double>(kLastMinute)) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

// A non-empty text cut to its day; anything else null.
json day_cut(const json& doc, std::string_view key) {
  const json* v = lookup(doc, key);
  if (v == nullptr || !v->is_string() || text_of(*v).empty()) return nullptr;
  // "2025-05-12T09:00" becomes "2025-05-12". Only the length is cut; whether the text is a date is
  // not checked here.
  return std::string(domain::take_scalars(text_of(*v), 10));
}

// JSON has no form for NaN or infinity.
json finite_or_null(double x) { return std::isfinite(x) ? json(x) : json(nullptr); }

// Only an integer passes: 4.0 and "4" are refused, and the callers then fall back to 3.
bool is_exact_four(const json* v) {
  if (v == nullptr) return false;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>() == 4;
  if (v->is_number_integer()) return v->get<std::int64_t>() == 4;
  return false;
}

json pings_read_iso(const json* v) {
  if (v == nullptr || !v->is_number()) return nullptr;
  const double x = v->get<double>();
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(x > 0)) return nullptr;
  const double floored = std::floor(x);
  // As a double this rounds up to 2^63, one past the largest 64-bit integer, hence the `>=` below:
  // a value reaching it is clamped, as the cast would be undefined.
  constexpr double kLimit = 9223372036854775807.0;
  const std::int64_t ms = floored >= kLimit ? std::numeric_limits<std::int64_t>::max()
                                            : static_cast<std::int64_t>(floored);
  const auto iso = iso_of_ms(ms);
  return iso ? json(*iso) : json(nullptr);
}

std::string feed_label(const json& element, const std::string& url) {
  if (const json* label = lookup(element, "label"); label != nullptr && label->is_string()) {
    const std::string_view trimmed = domain::trim_js_space(text_of(*label));
    if (!trimmed.empty()) return cut_units(trimmed, kMaxFeedLabelUnits);
  }
  const auto parsed = domain::parse_web_url(url);
  if (!parsed || !parsed->host) return "Calendar feed";
  std::string_view host = *parsed->host;
  if (host.starts_with("www.")) host.remove_prefix(4);
  return host.empty() ? std::string("Calendar feed") : std::string(host);
}

}  // namespace

std::string cut_units(std::string_view text, std::size_t limit) {
  std::size_t units = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const domain::Utf8Char c = domain::next_char(text, at);
    const std::size_t width = c.code_point > 0xFFFF ? 2 : 1;
    // Stops at the first character that does not fit, so one taking two units is never split. With
    // limit 3, two emoji of two units each leave just the first.
    if (units + width > limit) break;
    units += width;
    at += c.size;
  }
  return std::string(text.substr(0, at));
}

std::optional<json> scale_bands(const json* value) {
  if (value == nullptr) return std::nullopt;
  const auto bands = domain::normalize_scale(*value);
  // An empty list counts as no scale, which is how the empty array that `profile_to_row` writes
  // reads back as absent.
  if (!bands || bands->empty()) return std::nullopt;
  json out = json::array();
  for (const domain::ScaleBand& b : *bands) {
    // The members of the element the band was read from that no band field reads go with it.
    json band = json::object();
    for (const json& element : *value) {
      const auto alone = domain::normalize_scale(json::array({element}));
      // An element is the band's source when it normalizes alone to an equal band; equal elements
      // all lead to the first of them. If none matches, the band keeps just its three own members.
      if (alone && alone->size() == 1 && alone->front() == b) {
        band = element;
        break;
      }
    }
    // Set after the copy so that the normalized values replace the element's raw ones.
    band["letter"] = b.letter;
    band["min"] = finite_or_null(b.min);
    band["points"] = finite_or_null(b.points);
    out.push_back(std::move(band));
  }
  return out;
}

std::optional<std::pair<std::int64_t, std::int64_t>> quiet_hours_pair(const json* value) {
  if (value == nullptr || !value->is_object()) return std::nullopt;
  const auto start = minute_of_day(quiet_number(lookup(*value, "start")));
  const auto end = minute_of_day(quiet_number(lookup(*value, "end")));
  // Equal ends mean no quiet hours. A start after the end is accepted, so 1320 to 420 runs past
  // midnight.
  if (!start || !end || *start == *end) return std::nullopt;
  return std::pair{*start, *end};
}

json clean_feeds(const json* value) {
  json out = json::array();
  if (value == nullptr || !value->is_array()) return out;
  for (const json& element : *value) {
    // Counts the feeds kept, so refused elements use up no place.
    if (out.size() >= kMaxFeeds) break;
    if (!element.is_object()) continue;
    const json* id = lookup(element, "id");
    if (id == nullptr || !id->is_string() || text_of(*id).empty()) continue;
    const json* url = lookup(element, "url");
    if (url == nullptr || !url->is_string()) continue;
    // The lowered copy serves the scheme check alone; the URL is stored as given.
    const std::string lower = domain::ascii_lower(text_of(*url));
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) continue;
    const bool seen =
        std::any_of(out.begin(), out.end(), [&](const json& kept) { return kept["id"] == *id; });
    // The first usable feed with an id wins; later ones are dropped even if their URL differs.
    if (seen) continue;
    const json* synced = lookup(element, "lastSyncedAt");
    out.push_back(
        json{{"id", *id},
             {"label", feed_label(element, text_of(*url))},
             {"lastSyncedAt", synced != nullptr && synced->is_number() ? *synced : json(0)},
             {"url", *url}});
  }
  return out;
}

json clean_quotes(const json* value) {
  json out = json::array();
  if (value == nullptr || !value->is_array()) return out;
  for (const json& element : *value) {
    if (out.size() >= kMaxQuotes) break;
    if (!element.is_string()) continue;
    // Trimmed before the cut, so leading spaces do not use up the 200 units. Repeated quotes are
    // kept.
    std::string quote = cut_units(domain::trim_js_space(text_of(element)), kMaxQuoteUnits);
    if (!quote.empty()) out.push_back(std::move(quote));
  }
  return out;
}

row::Row profile_to_row(const json& doc, std::string_view user_id) {
  row::Row r;
  r.add("user_id", std::string(user_id));
  copy_if_present(r, "username", doc, "username");
  r.add("avatar_url", value_or_null(doc, "avatarUrl"));
  copy_if_present(r, "theme", doc, "theme");
  const json* accent = lookup(doc, "accent");
  // An unknown or missing accent becomes the default, here and in `row_to_profile`.
  r.add("accent", accent != nullptr && *accent == "ocean" ? "ocean" : "babypink");
  r.add("style", "soft");
  const json* nudge = lookup(doc, "postClassNudge");
  // Off only for a literal false; missing, null or 0 leaves the nudge on. `term_setup_prompted`
  // below goes by truthiness instead.
  r.add("post_class_nudge", !(nudge != nullptr && nudge->is_boolean() && !nudge->get<bool>()));
  const auto quiet = quiet_hours_pair(lookup(doc, "quietHours"));
  r.add("quiet_start", quiet ? json(quiet->first) : json(nullptr));
  r.add("quiet_end", quiet ? json(quiet->second) : json(nullptr));
  r.add("finals_date", day_cut(doc, "finalsDate"));
  r.add("grade_scale", value_or_null(doc, "gradeScale"));
  r.add("term_start", day_cut(doc, "termStart"));
  r.add("term_end", day_cut(doc, "termEnd"));
  r.add("term_name", value_or_null(doc, "termName"));
  const json* prompted = lookup(doc, "termSetupPrompted");
  r.add("term_setup_prompted", prompted != nullptr && is_truthy(*prompted));
  r.add("import_feeds", clean_feeds(lookup(doc, "feeds")));
  r.add("custom_scale", scale_bands(lookup(doc, "customScale")).value_or(json::array()));
  r.add("quotes", clean_quotes(lookup(doc, "quotes")));
  r.add("attention_days", is_exact_four(lookup(doc, "attentionDays")) ? 4 : 3);
  r.add("pings_read_at", pings_read_iso(lookup(doc, "pingsReadAt")));
  return r;
}

json row_to_profile(const json& row) {
  json doc = json::object();
  copy_if_present(doc, "username", row, "username");
  copy_if_present(doc, "avatarUrl", row, "avatar_url");
  const json* theme = lookup(row, "theme");
  doc["theme"] = theme != nullptr && *theme == "dark" ? "dark" : "light";
  const json* accent = lookup(row, "accent");
  doc["accent"] = accent != nullptr && *accent == "ocean" ? "ocean" : "babypink";
  copy_if_present(doc, "postClassNudge", row, "post_class_nudge");
  json quiet_source = json::object();
  // Two null columns both read as 0, and the pair is refused because its ends are equal. A null
  // start with an end of 420 would read as midnight to 07:00.
  quiet_source["start"] = value_or_null(row, "quiet_start");
  quiet_source["end"] = value_or_null(row, "quiet_end");
  if (const auto quiet = quiet_hours_pair(&quiet_source)) {
    doc["quietHours"] = json{{"end", quiet->second}, {"start", quiet->first}};
  } else {
    doc["quietHours"] = nullptr;
  }
  copy_if_present(doc, "finalsDate", row, "finals_date");
  copy_if_not_null(doc, "gradeScale", row, "grade_scale");
  copy_if_present(doc, "termStart", row, "term_start");
  copy_if_present(doc, "termEnd", row, "term_end");
  copy_if_not_null(doc, "termName", row, "term_name");
  copy_if_present(doc, "termSetupPrompted", row, "term_setup_prompted");
  doc["feeds"] = clean_feeds(lookup(row, "import_feeds"));
  if (auto bands = scale_bands(lookup(row, "custom_scale"))) doc["customScale"] = std::move(*bands);
  doc["quotes"] = clean_quotes(lookup(row, "quotes"));
  doc["attentionDays"] = is_exact_four(lookup(row, "attention_days")) ? 4 : 3;
  if (const json* pings = lookup(row, "pings_read_at"); pings != nullptr && pings->is_string()) {
    const auto ms = ms_of_iso(text_of(*pings));
    // An unreadable or non-positive time leaves the key out of the document.
    if (ms && *ms > 0) doc["pingsReadAt"] = *ms;
  }
  return doc;
}

row::Row game_state_to_row(const json& doc, std::string_view user_id) {
  json data = json::object();
  for (const char* key : {"trophies", "xp", "pet", "boss"}) {
    // A key the document lacks stays out of `data` instead of becoming null, and members beyond
    // these four are not carried; with none present `data` is an empty object.
    if (const json* v = lookup(doc, key)) data[key] = *v;
  }
  row::Row r;
  r.add("user_id", std::string(user_id));
  r.add("data", std::move(data));
  return r;
}

}  // namespace quillmark::sync::map
