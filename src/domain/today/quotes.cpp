#include "domain/today/quotes.hpp"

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
  next.extra[std::string(kQuotesKey)] = read_editor_text(editor_text);
  return next;
}

std::vector<std::string> normalize_quotes(const Json* value) {
  std::vector<std::string> out;
  if (!value || !value->is_array()) return out;
  for (const Json& item : *value) {
    if (!item.is_string()) continue;
    if (!add_quote(out, item.get_ref<const std::string&>())) break;
  }
  return out;
}

std::string quote_for(const std::vector<std::string>& quotes, Instant now_ms) {
  const std::int64_t slot = slot_of(now_ms);
  if (quotes.empty()) return std::string(kBuiltInQuotes[index_in(slot, kBuiltInQuotes.size())]);
  return quotes[index_in(slot, quotes.size())];
}

}  // namespace quillmark::domain::quotes
