#include "domain/today/quotes.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "domain/core/js_number.hpp"
#include "domain/text/truncate.hpp"

namespace quillmark::domain::quotes {

namespace {

constexpr std::string_view kQuotesKey = "quotes";

// Adds the line as a quote when, trimmed and cut, anything is left; false once the list is full.
bool add_quote(std::vector<std::string>& out, std::string_view line) {
  if (out.size() >= kMaxQuotes) return false;
  // Both White_Space and a stray byte-order mark come from pasting.
  std::string quote = truncate_js(trim_js_space(line), kMaxQuoteUnits);
  if (!quote.empty()) out.push_back(std::move(quote));
  return out.size() < kMaxQuotes;
}

// Where each quote the editor shows stands in the stored list: a string that, trimmed and cut,
// holds anything, up to the first thirty; every other member is one the editor cannot show.
struct ShownQuotes {
  std::vector<std::string> lines;
  std::vector<std::size_t> places;
};

ShownQuotes shown_quotes(const Json* value) {
  ShownQuotes out;
  if (!value || !value->is_array()) return out;
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& item = (*value)[i];
    if (!item.is_string()) continue;
    const std::size_t before = out.lines.size();
    const bool room = add_quote(out.lines, item.get_ref<const std::string&>());
    if (out.lines.size() > before) out.places.push_back(i);
    if (!room) break;
  }
  return out;
}

// The pairs (old line, new line) of a longest run of lines both lists hold in the same order.
template <class T>
std::vector<std::pair<std::size_t, std::size_t>> common_lines(const std::vector<T>& a,
                                                              const std::vector<T>& b) {
  std::vector<std::vector<std::size_t>> longest(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      longest[i][j] = a[i] == b[j] ? longest[i + 1][j + 1] + 1
                                   : std::max(longest[i + 1][j], longest[i][j + 1]);
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] == b[j]) {
      pairs.emplace_back(i++, j++);
    } else if (longest[i + 1][j] >= longest[i][j + 1]) {
      ++i;
    } else {
      ++j;
    }
  }
  return pairs;
}

// Each member's match in another list: the pairs of a longest run both hold in the same order.
std::vector<std::optional<std::size_t>> matches(const std::vector<Json>& a,
                                                const std::vector<Json>& b) {
  std::vector<std::optional<std::size_t>> out(a.size());
  for (const auto& [i, j] : common_lines(a, b)) out[i] = j;
  return out;
}

// What the student did to the list the editor opened on, member by member of that list: a line
// rewritten, a line removed, the lines added before a member (or, at the list's size, after the
// last one). A member with none of these (untouched, or one the editor does not show) is left
// to whatever is stored.
struct QuoteEdits {
  std::vector<std::optional<std::string>> rewritten;
  std::vector<bool> removed;
  std::vector<std::vector<std::string>> added_before;
  bool any = false;
};

// A line left as it was keeps its member, a changed line rewrites the one it replaced, a line
// added goes in before the next line that stayed.
QuoteEdits edits_of(std::size_t opened_size, const ShownQuotes& shown,
                    const std::vector<std::string>& lines) {
  QuoteEdits out{std::vector<std::optional<std::string>>(opened_size),
                 std::vector<bool>(opened_size, false),
                 std::vector<std::vector<std::string>>(opened_size + 1)};
  auto pairs = common_lines(shown.lines, lines);
  pairs.emplace_back(shown.lines.size(), lines.size());
  std::size_t line = 0;  // the next of the editor's lines
  std::size_t old = 0;   // the next line the editor showed
  for (const auto& [kept_old, kept_line] : pairs) {
    for (; old < kept_old; ++old) {
      if (line < kept_line) out.rewritten[shown.places[old]] = lines[line++];
      else out.removed[shown.places[old]] = true;
      out.any = true;
    }
    const std::size_t before =
        kept_old < shown.places.size() ? shown.places[kept_old] : opened_size;
    for (; line < kept_line; ++line) {
      out.added_before[before].push_back(lines[line]);
      out.any = true;
    }
    old = kept_old + 1;
    line = kept_line + 1;
  }
  return out;
}

const Json* quotes_in(const Profile& profile) {
  if (!profile.extra.is_object()) return nullptr;
  const auto it = profile.extra.find(kQuotesKey);
  return it != profile.extra.end() ? &*it : nullptr;
}

// A list's members; none for a value that is no list, which the student's lines replace.
std::vector<Json> members_of(const Json* list) {
  if (list == nullptr || !list->is_array()) return {};
  return list->get<std::vector<Json>>();
}

// The student's edits laid onto the list as stored now: each member of the list the editor
// opened on is found in the stored one by value; what another writer added or changed stays as
// they stored it, beside the student's lines. A line rewritten or added where its member is no
// longer found goes in where that member stood, before the next one still found.
Json edited_list(const std::vector<Json>& opened, const QuoteEdits& edits,
                 const std::vector<Json>& stored) {
  std::vector<std::optional<std::size_t>> opened_at(stored.size());
  const auto found = matches(opened, stored);
  for (std::size_t i = 0; i < opened.size(); ++i) {
    if (found[i]) opened_at[*found[i]] = i;
  }
  Json out = Json::array();
  std::size_t placed = 0;  // the opened members whose added lines are written
  const auto place_through = [&](std::size_t member) {
    for (; placed <= member; ++placed) {
      for (const auto& line : edits.added_before[placed]) out.push_back(line);
      if (placed == member || placed >= opened.size() || found[placed]) continue;
      if (const auto& text = edits.rewritten[placed]) out.push_back(*text);
    }
  };
  for (std::size_t j = 0; j < stored.size(); ++j) {
    const auto i = opened_at[j];
    if (!i) {
      out.push_back(stored[j]);
      continue;
    }
    place_through(*i);
    if (edits.removed[*i]) continue;
    out.push_back(edits.rewritten[*i] ? Json(*edits.rewritten[*i]) : stored[j]);
  }
  place_through(opened.size());
  return out;
}

// Floor division, so instants before the epoch fall in the slot before.
std::int64_t slot_of(Instant now_ms) {
  std::int64_t slot = now_ms / kQuoteSlotMs;
  if (now_ms % kQuoteSlotMs < 0) --slot;
  return slot;
}

std::size_t index_in(std::int64_t slot, std::size_t count) {
  const auto n = static_cast<std::int64_t>(count);
  return static_cast<std::size_t>(((slot % n) + n) % n);
}

}  // namespace

std::vector<std::string> read_editor_text(std::string_view editor_text) {
  std::vector<std::string> kept;
  for (std::size_t from = 0; from <= editor_text.size();) {
    const std::size_t feed = editor_text.find('\n', from);
    const std::size_t to = feed == std::string_view::npos ? editor_text.size() : feed;
    if (!add_quote(kept, editor_text.substr(from, to - from))) break;
    from = to + 1;
  }
  return kept;
}

Profile with_quotes(const Profile& opened, std::string_view editor_text, Profile stored) {
  const Json* was = quotes_in(opened);
  const ShownQuotes shown = shown_quotes(was);
  const std::vector<Json> opened_members = members_of(was);
  const QuoteEdits edits = edits_of(opened_members.size(), shown, read_editor_text(editor_text));
  if (!edits.any) return stored;
  Json list = edited_list(opened_members, edits, members_of(quotes_in(stored)));
  if (!stored.extra.is_object()) stored.extra = Json::object();
  stored.extra[std::string(kQuotesKey)] = std::move(list);
  return stored;
}

std::vector<std::string> normalize_quotes(const Json* value) {
  return shown_quotes(value).lines;
}

std::string quote_for(const std::vector<std::string>& quotes, Instant now_ms) {
  const std::int64_t slot = slot_of(now_ms);
  if (quotes.empty()) return std::string(kBuiltInQuotes[index_in(slot, kBuiltInQuotes.size())]);
  return quotes[index_in(slot, quotes.size())];
}

}  // namespace quillmark::domain::quotes
