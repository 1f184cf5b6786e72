/*
 * Reads, edits and writes the list of calendar feeds stored as JSON in a profile's extra fields.
 * normalize_feeds turns stored JSON into checked entries and feeds_value turns entries back into
 * JSON. The editing functions between them take a list and return a changed copy, leaving the
 * argument as it was. feeds_after_edit combines these pieces to carry one edit over to a list that
 * may have changed in the meantime.
 */
#include "domain/imports/saved_feeds.hpp"

#include <algorithm>
#include <climits>

#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"

namespace quillmark::domain::imports {

namespace {

// The result points into the object and is valid only while that object is unchanged. A key
// holding JSON null still gives a pointer, so callers check the type as well.
const Json* member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool web_scheme(std::string_view url) {
  const std::string lower = ascii_lower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

// A missing value, a fraction, a non-number or an integer above INT64_MAX gives 0, which stands
// for never synced. The unsigned case is separate because the JSON library keeps unsigned integers
// as their own kind.
std::int64_t synced_at(const Json* value) {
  if (!value) return 0;
  if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
  if (value->is_number_unsigned()) {
    const auto v = value->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(v);
  }
  return 0;
}

// Floor division, so a refresh time in the future gives a negative count.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::vector<SavedFeed> normalize_feeds(const Json& value) {
  std::vector<SavedFeed> feeds;
  if (!value.is_array()) return feeds;
  for (const Json& element : value) {
    // The limit counts accepted entries, so malformed ones ahead of a good one do not use up its
    // place.
    if (feeds.size() >= kMaxFeeds) break;
    if (!element.is_object()) continue;
    const Json* id = member(element, "id");
    const Json* url = member(element, "url");
    if (!id || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
    if (!url || !url->is_string() || url->get_ref<const std::string&>().empty()) continue;
    const std::string& id_text = id->get_ref<const std::string&>();
    const std::string& url_text = url->get_ref<const std::string&>();
    if (!web_scheme(url_text)) continue;
    // The first entry with an id wins and later ones are dropped, which lets the other functions
    // find a feed by its id.
    if (std::any_of(feeds.begin(), feeds.end(),
                    [&](const SavedFeed& f) { return f.id == id_text; })) {
      continue;
    }
    SavedFeed feed{.id = id_text, .url = url_text, .label = {}, .last_synced_at = 0};
    if (const Json* label = member(element, "label"); label && label->is_string()) {
      feed.label = std::string(
          take_scalars(trim_white_space(label->get_ref<const std::string&>()), kMaxFeedLabel));
    }
    // A label that is missing, not a string or blank is replaced by one made from the address.
    if (feed.label.empty()) feed.label = feed_label_from_url(url_text);
    feed.last_synced_at = synced_at(member(element, "lastSyncedAt"));
    feeds.push_back(std::move(feed));
  }
  return feeds;
}

Json feeds_value(const std::vector<SavedFeed>& feeds) {
  Json out = Json::array();
  for (const SavedFeed& f : feeds) {
    out.push_back(
        Json{{"id", f.id}, {"label", f.label}, {"lastSyncedAt", f.last_synced_at}, {"url", f.url}});
  }
  return out;
}

Profile with_feeds(const Profile& profile, const std::vector<SavedFeed>& feeds) {
  Profile out = profile;
  // Extra fields that are not an object could not take a key, so they are replaced by an empty
  // object; otherwise the other keys are kept.
  if (!out.extra.is_object()) out.extra = Json::object();
  out.extra[std::string(kFeedsKey)] = feeds_value(feeds);
  return out;
}

std::vector<SavedFeed> upsert_feed(const std::vector<SavedFeed>& feeds, const SavedFeed& feed) {
  std::vector<SavedFeed> out = feeds;
  const auto it = std::find_if(out.begin(), out.end(), [&](const SavedFeed& f) {
    return f.url == feed.url || f.id == feed.id;
  });
  // The entry keeps its own id and place even when it was matched by address. With a full list and
  // no match, the copy is returned unchanged.
  if (it != out.end()) {
    it->url = feed.url;
    it->label = feed.label;
    it->last_synced_at = feed.last_synced_at;
  } else if (out.size() < kMaxFeeds) {
    out.push_back(feed);
  }
  return out;
}

std::vector<SavedFeed> remove_feed(const std::vector<SavedFeed>& feeds, std::string_view id) {
  std::vector<SavedFeed> out = feeds;
  std::erase_if(out, [&](const SavedFeed& f) { return f.id == id; });
  return out;
}

std::optional<Json> feeds_after_edit(const Json& before, const Json& after, const Json& stored) {
  const auto listed = [](const Json& extra) {
    // Passing data() as a C string works because kFeedsKey views a whole literal, which ends in a
    // null character.
    const Json* value = extra.is_object() ? member(extra, kFeedsKey.data()) : nullptr;
    return value != nullptr ? normalize_feeds(*value) : std::vector<SavedFeed>{};
  };
  const auto was = listed(before);
  const auto now = listed(after);
  // The normalized lists are compared, so a difference only in entries that normalize_feeds drops
  // counts as no edit.
  if (was == now) return std::nullopt;
  const auto in = [](const std::vector<SavedFeed>& feeds, const std::string& id) {
    const auto it = std::find_if(feeds.begin(), feeds.end(),
                                 [&](const SavedFeed& f) { return f.id == id; });
    return it != feeds.end() ? &*it : nullptr;
  };
  // Starting from the stored list keeps changes made elsewhere. If the edit went from A, B to A, C
  // while A, B, D is stored, B is removed and C added, leaving A, D, C.
  auto feeds = listed(stored);
  // Removals come first so that they free places before new feeds are added to a list that holds
  // at most five.
  for (const SavedFeed& feed : was) {
    if (!in(now, feed.id)) feeds = remove_feed(feeds, feed.id);
  }
  for (const SavedFeed& feed : now) {
    const SavedFeed* earlier = in(was, feed.id);
    if (!earlier || !(*earlier == feed)) feeds = upsert_feed(feeds, feed);
  }
  return feeds_value(feeds);
}

std::vector<SavedFeed> mark_synced(const std::vector<SavedFeed>& feeds, std::string_view id,
                                   std::int64_t at) {
  std::vector<SavedFeed> out = feeds;
  for (SavedFeed& f : out) {
    if (f.id == id) f.last_synced_at = at;
  }
  return out;
}

std::string last_synced_label(const SavedFeed& feed, std::int64_t now) {
  if (feed.last_synced_at == 0) return "Never refreshed";
  // Saturating: a stored time far from now must not overflow the difference.
  std::int64_t elapsed = 0;
  if (__builtin_sub_overflow(now, feed.last_synced_at, &elapsed)) {
    // The difference overflows only when the two times have opposite signs, so their order tells
    // which limit to use.
    elapsed = now < feed.last_synced_at ? INT64_MIN : INT64_MAX;
  }
  // Days are full 24-hour spans, not calendar days: 36 hours is 129,600,000 ms, which gives 1 and
  // "Refreshed yesterday". Times in the future give a negative count and read as today.
  const std::int64_t days = floor_div(elapsed, 86'400'000);
  if (days <= 0) return "Refreshed today";
  if (days == 1) return "Refreshed yesterday";
  if (days < 30) return "Refreshed " + std::to_string(days) + " days ago";
  return "Refreshed over a month ago";
}

std::string feed_label_from_url(std::string_view url) {
  const auto parsed = parse_web_url(url);
  if (!parsed || !parsed->host) return "Calendar feed";
  std::string_view host = *parsed->host;
  while (host.starts_with("www.")) host.remove_prefix(4);
  return host.empty() ? "Calendar feed" : std::string(host);
}

}  // namespace quillmark::domain::imports
