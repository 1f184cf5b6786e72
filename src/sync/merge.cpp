/*
 * Picks the outcome for each id from the ordered rule table, and holds the helpers used around
 * that choice. merge_table gathers the facts and calls decide; its conflicts can then become new
 * notes through conflicted_copies. The two functions at the end take the merged list and the
 * device's list, match them by id and restore what a row does not carry.
 */
#include "sync/merge.hpp"

#include <cstdint>
#include <random>

#include "domain/tasks/device_fields.hpp"

namespace quillmark::sync::merge {
namespace {

bool present_fits(Presence want, bool have) {
  return want == Presence::Any || (want == Presence::Present) == have;
}

bool check_holds(Check check, const Facts& facts) {
  switch (check) {
    case Check::None: return true;
    case Check::RowsEqual: return facts.rows_equal();
    case Check::DeviceMatchesBase: return facts.device_matches_base();
    case Check::ServerMatchesBase: return facts.server_matches_base();
    case Check::RowsDiffer: return !facts.rows_equal();
    case Check::EditAgainstDeletion:
      // True both for a server row marked deleted and for no server row. It does not test for an
      // edit: the earlier rules have already taken the cases where a side still matches the base,
      // so the rule order matters.
      return facts.device_live && !(facts.server && facts.server_live);
  }
  return false;
}

// Unicode white space and the byte order mark, at either end.
bool is_trimmed_space(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF: return true;
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

// Decodes the UTF-8 character at `i`; sets `len` to its byte length (1 for a stray byte).
char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 1;
  // A sequence cut short by the end of the text counts as a single byte, so the loop below stays
  // inside it. A whole one such as E3 80 80 goes 0x3, 0xC0, 0x3000, which is white space.
  if (i + n > s.size()) n = 1;
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
  for (std::size_t k = 1; k < n; ++k) {
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  }
  len = n;
  return c;
}

std::string trim_title(std::string_view s) {
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t len = 0;
    if (!is_trimmed_space(decode_at(s, start, len))) break;
    start += len;
  }
  // The end moves only past characters that are not white space, so inner spaces stay: "  a b "
  // gives start 2, end 5 and "a b". Text of white space alone leaves end at start and gives an
  // empty title.
  std::size_t end = start;
  for (std::size_t i = start; i < s.size();) {
    std::size_t len = 0;
    const bool space = is_trimmed_space(decode_at(s, i, len));
    i += len;
    if (!space) end = i;
  }
  return std::string(s.substr(start, end - start));
}

}  // namespace

Outcome decide(const Facts& facts) {
  for (const MergeRule& rule : kMergeRules) {
    // Presence comes before the check because merge_table's callbacks dereference the device's or
    // server's record, which is null when that side is absent.
    if (!present_fits(rule.device, facts.device) || !present_fits(rule.server, facts.server) ||
        !present_fits(rule.base, facts.base)) {
      continue;
    }
    if (check_holds(rule.check, facts)) return rule.outcome;
  }
  // The table covers every combination of presence, so this is only a fallback.
  return Outcome::Drop;
}

// Hashes the same text merge_table hashes for server rows; the two must stay alike or equal rows
// would compare as different.
std::string row_hash(const row::Row& row) { return hash::hash_row(row.to_json()); }

bool differ_beyond_stamps(const row::Row& a, const row::Row& b) {
  // With both stamps left out, a server version that was only marked deleted equals the device's
  // content, and merge_table adds nothing to outlived.
  const auto content = [](const row::Row& row) {
    row::Row out;
    for (const auto& [column, value] : row.entries()) {
      if (column != "updated_at" && column != "deleted_at") out.add(column, value);
    }
    return out;
  };
  return content(a) != content(b);
}

std::string random_uuid() {
  std::random_device source;
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = source();
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // The high half of byte 6 becomes the version, so 0xAB turns into 0x4B. The top two bits of byte
  // 8 become 10, so 0xFF turns into 0xBF.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0Fu) | 0x40u);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3Fu) | 0x80u);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 group the digits 8-4-4-4-12, the 36 characters reserved.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0Fu]);
  }
  return out;
}

domain::Note conflicted_copy(const domain::Note& version, domain::Instant now,
                             const std::function<std::string()>& new_id) {
  // Starting from a full copy keeps every field not set below, so a version deleted on the device
  // gives a copy that is deleted too.
  domain::Note copy = version;
  copy.id = new_id();
  const std::string title = trim_title(version.title);
  copy.title = title.empty() ? "Conflicted copy" : "Conflicted copy, " + title;
  copy.updated_at = now;
  return copy;
}

std::vector<domain::Note> conflicted_copies(const std::vector<Conflict<domain::Note>>& conflicts,
                                            domain::Instant now,
                                            const std::function<std::string()>& new_id) {
  std::vector<domain::Note> out;
  out.reserve(conflicts.size());
  for (const Conflict<domain::Note>& conflict : conflicts) {
    out.push_back(conflicted_copy(conflict.device, now, new_id));
  }
  return out;
}

void keep_device_task_fields(std::vector<domain::TaskItem>& merged,
                             const std::vector<domain::TaskItem>& device) {
  std::map<std::string, const domain::TaskItem*> by_id;
  for (const domain::TaskItem& t : device) by_id[t.id] = &t;
  for (domain::TaskItem& t : merged) {
    // A task the device does not hold has nothing to restore and stays as merged.
    if (const auto it = by_id.find(t.id); it != by_id.end()) {
      domain::keep_task_fields(t, *it->second);
    }
  }
}

void keep_grade_task_ids(std::vector<domain::GradeItem>& merged,
                         const std::vector<domain::GradeItem>& device) {
  std::map<std::string, const domain::GradeItem*> by_id;
  for (const domain::GradeItem& g : device) by_id[g.id] = &g;
  for (domain::GradeItem& g : merged) {
    // A task id already on the merged grade wins; the device's fills only a gap, and may itself be
    // none.
    if (g.task_id) continue;
    if (const auto it = by_id.find(g.id); it != by_id.end()) g.task_id = it->second->task_id;
  }
}

}  // namespace quillmark::sync::merge
