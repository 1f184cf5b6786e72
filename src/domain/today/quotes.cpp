#include "domain/today/quotes.hpp"

#include <algorithm>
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
std::vector<std::pair<std::size_t, std::size_t>> common_lines(const std::vector<std::string>& a,
                                                              const std::vector<std::string>& b) {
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

// The stored list with the editor's lines in place of the ones it showed: a line left as it was
// keeps its stored text, a changed line takes the place of the one it replaced, a line added goes
// in before the next line that stayed; every member the editor does not show stays where it was.
Json edited_list(const Json& stored, const ShownQuotes& shown,
                 const std::vector<std::string>& lines) {
  auto pairs = common_lines(shown.lines, lines);
  pairs.emplace_back(shown.lines.size(), lines.size());
  Json out = Json::array();
  std::size_t at = 0;    // the next stored member
  std::size_t line = 0;  // the next of the editor's lines
  std::size_t old = 0;   // the next line the editor showed
  for (const auto& [kept_old, kept_line] : pairs) {
    const std::size_t end = kept_old < shown.places.size() ? shown.places[kept_old] : stored.size();
    for (; at < end; ++at) {
      if (old < kept_old && shown.places[old] == at) {
        ++old;
        if (line < kept_line) out.push_back(lines[line++]);
      } else {
        out.push_back(stored[at]);
      }
    }
    while (line < kept_line) out.push_back(lines[line++]);
    if (at < stored.size() && kept_old < shown.places.size()) out.push_back(stored[at++]);
    old = kept_old + 1;
    line = kept_line + 1;
  }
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

Profile with_quotes(const Profile& profile, std::string_view editor_text) {
  Profile next = profile;
  if (!next.extra.is_object()) next.extra = Json::object();
  Json& slot = next.extra[std::string(kQuotesKey)];
  const auto lines = read_editor_text(editor_text);
  slot = slot.is_array() ? edited_list(slot, shown_quotes(&slot), lines) : Json(lines);
  return next;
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
