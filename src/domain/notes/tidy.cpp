/*
 * Rewrites a note into a tidier layout and compares two texts line by line. tidy_note unifies line
 * ends, copies fences, column blocks and table rows past the heading and list rules, and gives
 * each stretch of other lines to tidy_lines; collapse_blank_lines then evens out the spacing, and
 * the Tallies filled on the way become the summary. line_diff turns lines into numbers, lets
 * LineMatcher choose which to keep, and lists the kept, removed and added ones in order.
 */
#include "domain/notes/tidy.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

#include "domain/notes/blanks.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::tidy {

namespace {

constexpr std::size_t kHeadingUnits = 60;
constexpr std::size_t kLooseUnits = 90;
constexpr std::size_t kMaxUnits = 20'000;
constexpr std::string_view kAlreadyTidy = "This note already looks tidy.";

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(from));
      return lines;
    }
    lines.emplace_back(text.substr(from, nl - from));
    from = nl + 1;
  }
}

std::string_view left_trim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const Utf8Char c = next_char(s, i);
    if (!is_white_space(c.code_point)) break;
    i += c.size;
  }
  return s.substr(i);
}

std::string_view right_trim(std::string_view s) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char c = next_char(s, i);
    i += c.size;
    if (!is_white_space(c.code_point)) end = i;
  }
  return s.substr(0, end);
}

// Empty text gives false, which keeps a bare "-" or "##" from counting as a marker.
bool starts_with_white_space(std::string_view s) {
  return !s.empty() && is_white_space(next_char(s, 0).code_point);
}

bool is_blank_line(std::string_view line) { return trim_blanks(line).empty(); }

bool is_heading_text(std::string_view t) {
  std::size_t hashes = 0;
  while (hashes < t.size() && t[hashes] == '#') ++hashes;
  return hashes >= 1 && hashes <= 3 && starts_with_white_space(t.substr(hashes));
}

bool is_heading_line(std::string_view line) { return is_heading_text(trim_blanks(line)); }

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool ends_sentence(std::string_view t) {
  return !t.empty() && (t.back() == '.' || t.back() == '!' || t.back() == '?');
}

// One ASCII small letter rules the line out, while digits, signs and non-ASCII bytes are passed
// over. "PART 2" has four capitals and passes; "A1" has one and fails.
bool capitals_heading(std::string_view t) {
  if (utf16_length(t) > kHeadingUnits || ends_sentence(t)) return false;
  std::size_t letters = 0;
  for (const char c : t) {
    if (!is_ascii_letter(c)) continue;
    if (c >= 'a' && c <= 'z') return false;
    ++letters;
  }
  return letters >= 3;
}

std::size_t word_count(std::string_view s) {
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char c = next_char(s, i);
    i += c.size;
    const bool space = is_white_space(c.code_point);
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

// Accepts a short phrase with a closing colon, such as "Next steps:"; a sentence mark inside or a
// ninth word makes it prose.
bool label_heading(std::string_view t) {
  if (!t.ends_with(':')) return false;
  const std::string_view h = right_trim(t.substr(0, t.size() - 1));
  return !h.empty() && utf16_length(h) <= kHeadingUnits &&
         h.find_first_of(".!?") == std::string_view::npos && word_count(h) <= 8;
}

struct Tallies {
  std::size_t headings = 0;
  std::size_t lists = 0;
  bool spacing = false;
};

std::string glyph_line(std::string_view line) {
  static constexpr std::array<std::string_view, 6> kGlyphs{
      "*", "\xc2\xb7", "\xe2\x80\xa2", "\xe2\x80\xa3", "\xe2\x96\xaa", "\xe2\x97\xa6"};
  const std::string_view r = right_trim(line);
  const std::string_view body = left_trim(r);
  for (const std::string_view g : kGlyphs) {
    // White space has to follow the glyph, so "*bold*" is left alone. The indent is what r has in
    // front of body: "  * a" becomes "  - a".
    if (body.starts_with(g) && starts_with_white_space(body.substr(g.size()))) {
      return std::string(r.substr(0, r.size() - body.size())) + "- " +
             std::string(left_trim(body.substr(g.size())));
    }
  }
  return std::string(r);
}

// Works in passes: glyphs first, then headings, then lists, since each pass tests the marks the
// one before it left.
void tidy_lines(const std::vector<std::string>& run, std::vector<std::string>& out,
                Tallies& tally) {
  std::vector<std::string> lines;
  lines.reserve(run.size());
  for (const std::string& line : run) lines.push_back(glyph_line(line));

  // Whether a later line of the run has text, for each line.
  std::vector<bool> text_below(lines.size(), false);
  for (std::size_t i = lines.size(); i-- > 1;)
    text_below[i - 1] = text_below[i] || !is_blank_line(lines[i]);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (is_blank_line(line) || is_structured_line(line)) continue;
    const std::string_view t = trim_blanks(line);
    // A label needs text below it to head, while a line in capitals stands as a heading even at
    // the end of the run.
    if (capitals_heading(t) || (text_below[i] && label_heading(t))) {
      std::string_view h = t;
      if (h.ends_with(':')) h = right_trim(h.substr(0, h.size() - 1));
      // The mark makes the line structured, which keeps the list pass from taking it in.
      lines[i] = "## " + std::string(h);
      ++tally.headings;
    }
  }

  auto loose = [&](const std::string& line) {
    if (is_blank_line(line) || is_structured_line(line)) return false;
    const std::string_view t = trim_blanks(line);
    return utf16_length(t) <= kLooseUnits && !t.ends_with(',');
  };
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t k = 0;
    while (i + k < lines.size() && loose(lines[i + k])) ++k;
    // A single loose line stays as it is: "milk", "eggs", an empty line and "call" give two items,
    // the empty line and plain "call".
    if (k >= 2) {
      for (std::size_t n = 0; n < k; ++n)
        out.push_back("- " + std::string(trim_blanks(lines[i + n])));
      ++tally.lists;
      i += k;
    } else {
      out.push_back(lines[i]);
      ++i;
    }
  }
}

// Copies a fence or columns block from line i on; returns the index after it.
std::size_t copy_block(const std::vector<std::string>& lines, std::size_t i,
                       std::vector<std::string>& out, bool (*closes)(std::string_view)) {
  // The opening line is copied before the loop, because an opening fence would also pass closes. A
  // block that is never closed runs to the last line.
  out.push_back(lines[i]);
  for (++i; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (closes(trim_blanks(lines[i]))) return i + 1;
  }
  return i;
}

bool is_fence(std::string_view t) { return t.starts_with("```"); }
bool is_columns_open(std::string_view t) { return t == ":::columns"; }
bool is_columns_close(std::string_view t) { return t == ":::"; }

std::string collapse_blank_lines(std::string_view joined) {
  std::string out;
  bool seen_text = false;
  bool blank_between = false;
  for (const std::string& raw : split_lines(joined)) {
    std::string_view line = raw;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty()) {
      blank_between = true;
      continue;
    }
    // The break is written only in front of a further text line, so any number of blank lines
    // becomes one, and none is left at the start or end.
    if (seen_text) out += blank_between ? "\n\n" : "\n";
    out.append(line);
    seen_text = true;
    blank_between = false;
  }
  return std::string(trim_blanks(out));
}

std::string summary_of(const Tallies& t) {
  std::vector<std::string> parts;
  if (t.headings == 1) parts.emplace_back("added a heading");
  if (t.headings > 1) parts.push_back("added " + std::to_string(t.headings) + " headings");
  if (t.lists > 0) parts.emplace_back("grouped loose lines into lists");
  if (parts.empty() && t.spacing) parts.emplace_back("tidied the spacing");
  // Reached, for instance, when only glyphs changed: "* a" becomes "- a" with nothing tallied.
  if (parts.empty()) return "Tidied the layout.";
  std::string s = parts.back();
  if (parts.size() > 1) {
    std::string head;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) head += (i > 0 ? ", " : "") + parts[i];
    s = head + " and " + s;
  }
  s[0] = static_cast<char>(s[0] - 'a' + 'A');  // every part starts with an ASCII letter
  return s + ".";
}

}  // namespace

bool is_structured_line(std::string_view line) {
  const std::string_view t = trim_blanks(line);
  if (t.empty()) return false;
  if ((t[0] == '-' || t[0] == '*') && starts_with_white_space(t.substr(1))) return true;
  std::size_t digits = 0;
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
  if (digits > 0 && digits < t.size() && t[digits] == '.' &&
      starts_with_white_space(t.substr(digits + 1)))
    return true;
  return is_heading_text(t) || t[0] == '>';
}

TidyResult tidy_note(std::string_view text) {
  std::string unified;
  unified.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      unified += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      unified += text[i];
    }
  }
  const std::vector<std::string> lines = split_lines(unified);

  Tallies tally;
  std::vector<std::string> out;
  std::vector<std::string> run;
  // Has to run before a block is copied, or the text above it would land below it.
  auto flush = [&] {
    tidy_lines(run, out, tally);
    run.clear();
  };
  for (std::size_t i = 0; i < lines.size();) {
    const std::string_view t = trim_blanks(lines[i]);
    if (is_fence(t)) {
      flush();
      i = copy_block(lines, i, out, is_fence);
    } else if (is_columns_open(t)) {
      flush();
      i = copy_block(lines, i, out, is_columns_close);
    } else if (left_trim(lines[i]).starts_with("|")) {
      flush();
      for (; i < lines.size() && left_trim(lines[i]).starts_with("|"); ++i)
        out.emplace_back(right_trim(lines[i]));
    } else {
      run.push_back(lines[i]);
      ++i;
    }
  }
  flush();

  std::string joined;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i > 0) {
      if (is_heading_line(out[i]) && !is_blank_line(out[i - 1])) {
        joined += '\n';
        tally.spacing = true;
      }
      joined += '\n';
    }
    joined += out[i];
  }

  std::string result = collapse_blank_lines(joined);
  if (result != joined) tally.spacing = true;
  // Compared with the text as given, so a change of line ends alone counts. An empty or overlong
  // result is given up for the original text.
  if (result == text || result.empty() || utf16_length(result) > kMaxUnits)
    return {std::string(text), std::string(kAlreadyTidy), false};
  return {std::move(result), summary_of(tally), true};
}

namespace {

// Myers' O(ND) search for the middle of a shortest edit script, in space linear in the lines;
// the lines are compared by number, so a long line costs one comparison.
class LineMatcher {
 public:
  LineMatcher(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
      : a_(a), b_(b) {}

  // Which lines of each side are kept, as flags beside the lines.
  void run(std::vector<bool>& kept_a, std::vector<bool>& kept_b) {
    // The flags must be as long as their sides and start false, since keep only sets them.
    kept_a_ = &kept_a;
    kept_b_ = &kept_b;
    match(0, a_.size(), 0, b_.size());
  }

 private:
  void keep(std::size_t x, std::size_t y, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      (*kept_a_)[x + i] = true;
      (*kept_b_)[y + i] = true;
    }
  }

  // Works on half-open ranges, indexes into the whole lists. Equal lines at both ends are kept at
  // once; if one side is then used up, what remains of the other is purely removed or added.
  void match(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) keep(a0++, b0++, 1);
    while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) keep(--a1, --b1, 1);
    if (a0 == a1 || b0 == b1) return;
    const auto n = static_cast<std::ptrdiff_t>(a1 - a0);
    const auto m = static_cast<std::ptrdiff_t>(b1 - b0);
    // The two searches share the edits, so each needs at most half of n + m, rounded up: 3 and 2
    // lines give 3 rounds.
    const std::ptrdiff_t max_d = (n + m + 1) / 2;
    const std::ptrdiff_t offset = max_d;
    const auto length = static_cast<std::size_t>(2 * max_d + 2);
    // Each entry holds the furthest x on one diagonal k = x - y, shifted by offset to stay in
    // range; -1 means not reached.
    std::vector<std::ptrdiff_t> forward(length, -1);
    std::vector<std::ptrdiff_t> backward(length, -1);
    const auto fwd = [&](std::ptrdiff_t i) -> std::ptrdiff_t& {
      return forward[static_cast<std::size_t>(i)];
    };
    const auto bwd = [&](std::ptrdiff_t i) -> std::ptrdiff_t& {
      return backward[static_cast<std::size_t>(i)];
    };
    // The first round has only diagonal 0, which reads its start from the entry above.
    fwd(offset + 1) = 0;
    bwd(offset + 1) = 0;
    const std::ptrdiff_t delta = n - m;
    // A shortest script is odd in length just when delta is, so the paths can first meet in the
    // forward pass for an odd delta and in the backward pass for an even one.
    const bool odd = (delta % 2) != 0;
    const auto same = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a0 + static_cast<std::size_t>(x)] == b_[b0 + static_cast<std::size_t>(y)];
    };
    // Diagonals that ran over an edge are cut from later rounds, two at a time because k moves in
    // steps of two.
    std::ptrdiff_t k1_start = 0, k1_end = 0, k2_start = 0, k2_end = 0;
    for (std::ptrdiff_t d = 0; d < max_d; ++d) {
      for (std::ptrdiff_t k1 = -d + k1_start; k1 <= d - k1_end; k1 += 2) {
        const std::ptrdiff_t at = offset + k1;
        // Extends the neighbour that got further: from k + 1 a line of b is added and x stays,
        // from k - 1 a line of a is removed and x grows by one.
        std::ptrdiff_t x = (k1 == -d || (k1 != d && fwd(at - 1) < fwd(at + 1)))
                               ? fwd(at + 1)
                               : fwd(at - 1) + 1;
        std::ptrdiff_t y = x - k1;
        while (x < n && y < m && same(x, y)) ++x, ++y;
        fwd(at) = x;
        if (x > n) {
          k1_end += 2;
        } else if (y > m) {
          k1_start += 2;
        } else if (odd) {
          const std::ptrdiff_t other = offset + delta - k1;
          // The two sides count diagonals from opposite ends, so k1 faces delta - k1, which can
          // lie outside the array. bwd counts lines from the end, hence n - bwd as its position.
          if (other >= 0 && other < static_cast<std::ptrdiff_t>(length) && bwd(other) != -1 &&
              x >= n - bwd(other)) {
            return split(a0, a1, b0, b1, x, y);
          }
        }
      }
      for (std::ptrdiff_t k2 = -d + k2_start; k2 <= d - k2_end; k2 += 2) {
        const std::ptrdiff_t at = offset + k2;
        std::ptrdiff_t x = (k2 == -d || (k2 != d && bwd(at - 1) < bwd(at + 1)))
                               ? bwd(at + 1)
                               : bwd(at - 1) + 1;
        // Here x and y count from the end of each side, so the walk compares n - x - 1 with m - y
        // - 1.
        std::ptrdiff_t y = x - k2;
        while (x < n && y < m && same(n - x - 1, m - y - 1)) ++x, ++y;
        bwd(at) = x;
        if (x > n) {
          k2_end += 2;
        } else if (y > m) {
          k2_start += 2;
        } else if (!odd) {
          const std::ptrdiff_t other = offset + delta - k2;
          if (other >= 0 && other < static_cast<std::ptrdiff_t>(length) && fwd(other) != -1) {
            const std::ptrdiff_t fx = fwd(other);
            // The split is given in forward terms: y is fx less its diagonal, other - offset.
            if (fx >= n - x) return split(a0, a1, b0, b1, fx, offset + fx - other);
          }
        }
      }
    }
    // Unreachable for a search this wide; with nothing matched every line stays removed or added.
  }

  void split(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, std::ptrdiff_t x,
             std::ptrdiff_t y) {
    // x and y are relative to the range, so its start is added. The equal lines before the split
    // are picked up by the tail loop of the first half.
    const std::size_t am = a0 + static_cast<std::size_t>(x);
    const std::size_t bm = b0 + static_cast<std::size_t>(y);
    match(a0, am, b0, bm);
    match(am, a1, bm, b1);
  }

  const std::vector<std::uint32_t>& a_;
  const std::vector<std::uint32_t>& b_;
  std::vector<bool>* kept_a_ = nullptr;
  std::vector<bool>* kept_b_ = nullptr;
};

}  // namespace

Diff line_diff(std::string_view old_text, std::string_view new_text) {
  const std::vector<std::string> a = split_lines(old_text);
  const std::vector<std::string> b = split_lines(new_text);
  // The keys are views into a and b, which must stay alive and unchanged.
  std::unordered_map<std::string_view, std::uint32_t> numbers;
  const auto number_all = [&](const std::vector<std::string>& lines) {
    std::vector<std::uint32_t> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
      // A new line takes the count so far as its number and a known one keeps its own: "x", "y",
      // "x" gives 0, 1, 0.
      out.push_back(numbers.try_emplace(line, static_cast<std::uint32_t>(numbers.size()))
                        .first->second);
    }
    return out;
  };
  const std::vector<std::uint32_t> na = number_all(a);
  const std::vector<std::uint32_t> nb = number_all(b);
  // A line found on one side only can never be kept: leaving such lines out of the search keeps
  // a note whose every line changed as quick as one that barely changed.
  std::vector<bool> in_a(numbers.size(), false);
  std::vector<bool> in_b(numbers.size(), false);
  for (const std::uint32_t line : na) in_a[line] = true;
  for (const std::uint32_t line : nb) in_b[line] = true;
  const auto shared_lines = [](const std::vector<std::uint32_t>& lines,
                               const std::vector<bool>& other, std::vector<std::size_t>& places) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!other[lines[i]]) continue;
      out.push_back(lines[i]);
      // places leads from the shortened list back to the full one: with only the first and third
      // lines shared it holds 0 and 2.
      places.push_back(i);
    }
    return out;
  };
  std::vector<std::size_t> places_a;
  std::vector<std::size_t> places_b;
  const std::vector<std::uint32_t> sa = shared_lines(na, in_b, places_a);
  const std::vector<std::uint32_t> sb = shared_lines(nb, in_a, places_b);
  std::vector<bool> shared_kept_a(sa.size(), false);
  std::vector<bool> shared_kept_b(sb.size(), false);
  LineMatcher(sa, sb).run(shared_kept_a, shared_kept_b);
  std::vector<bool> kept_a(a.size(), false);
  std::vector<bool> kept_b(b.size(), false);
  for (std::size_t i = 0; i < sa.size(); ++i) kept_a[places_a[i]] = shared_kept_a[i];
  for (std::size_t j = 0; j < sb.size(); ++j) kept_b[places_b[j]] = shared_kept_b[j];
  // Of equally short lists, the one whose kept line comes last in a run of its like (a blank
  // among removed blanks) reads as one change rather than two.
  const auto keep_last = [](const std::vector<std::uint32_t>& lines, std::vector<bool>& kept) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!kept[i]) continue;
      std::size_t end = i + 1;
      while (end < lines.size() && !kept[end]) ++end;
      // The mark moves only to an equal line before the next kept one, so the number and order of
      // kept lines stay the same. Numbers 5, 7, 5 with the first kept end with the third kept.
      if (end - 1 > i && lines[end - 1] == lines[i]) {
        kept[i] = false;
        kept[end - 1] = true;
        i = end - 1;
      }
    }
  };
  keep_last(na, kept_a);
  keep_last(nb, kept_b);
  // Between two kept lines the removed lines come first, then the added ones.
  Diff diff;
  diff.reserve(a.size() + b.size());
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    while (i < a.size() && !kept_a[i]) diff.emplace_back(LineKind::Removed, a[i++]);
    while (j < b.size() && !kept_b[j]) diff.emplace_back(LineKind::Added, b[j++]);
    // Past this check both indexes stand on kept lines, which pair up in order because keep marks
    // one on each side.
    if (i == a.size() || j == b.size()) break;
    diff.emplace_back(LineKind::Same, a[i]);
    ++i;
    ++j;
  }
  return diff;
}

}  // namespace quillmark::domain::notes::tidy
