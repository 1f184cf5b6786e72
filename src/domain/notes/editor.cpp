/*
 * Applies formatting commands to a note's source text and moves the caret through its tables,
 * working on lines and marks, not on a parsed tree. The public apply brings both selection ends
 * onto character boundaries and into order, then hands the range to one helper chosen by the kind
 * of format; the helpers rely on that and on offsets being bytes. An edit comes back as a whole
 * new text plus a selection measured in that new text. Line, inline and pen formats look for
 * existing marks before adding new ones.
 */
#include "domain/notes/editor.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "domain/notes/blanks.hpp"
#include "domain/notes/markdown.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::editor {

namespace {

// Half-open byte range; splice needs start not above end, and end within the text.
struct Range {
  std::size_t start = 0;
  std::size_t end = 0;
};

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

std::size_t sequence_length(char lead) {
  const auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0U) return 4;
  if (b >= 0xE0U) return 3;
  if (b >= 0xC0U) return 2;
  return 1;
}

// An offset on a newline belongs to the line that newline ends: in "ab\ncd", 2 gives 0 and 3 gives
// 3. line_end agrees, giving 2 for offset 2.
std::size_t line_start(std::string_view text, std::size_t p) {
  const std::size_t nl = text.substr(0, p).rfind('\n');
  return nl == std::string_view::npos ? 0 : nl + 1;
}

std::size_t line_end(std::string_view text, std::size_t p) {
  const std::size_t nl = text.find('\n', p);
  return nl == std::string_view::npos ? text.size() : nl;
}

// Returns at least one line, and a trailing newline yields a last empty one: "a\n" gives "a" and
// "". join_lines therefore restores the range exactly. The views point into the range.
std::vector<std::string_view> split_lines(std::string_view range) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = range.find('\n', from);
    if (nl == std::string_view::npos) {
      lines.push_back(range.substr(from));
      return lines;
    }
    lines.push_back(range.substr(from, nl - from));
    from = nl + 1;
  }
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

std::string splice(std::string_view text, Range r, std::string_view with) {
  std::string out;
  out.reserve(text.size() - (r.end - r.start) + with.size());
  out.append(text.substr(0, r.start));
  out.append(with);
  out.append(text.substr(r.end));
  return out;
}

bool has_line_format(const Format& f, std::string_view line) {
  const std::string_view marker = line.substr(0, marker_len(line));
  const std::string_view bare = trim_blanks_start(marker);
  switch (f.kind) {
    case Format::Kind::Bullet:
      // The size test keeps a longer marker, such as a checklist's, from counting as a plain
      // bullet.
      return marker.size() == 2 && (line.starts_with("- ") || line.starts_with("* "));
    case Format::Kind::Numbered: return !bare.empty() && bare.front() >= '0' && bare.front() <= '9';
    case Format::Kind::Checklist:
      return bare.size() >= 3 && (bare.front() == '-' || bare.front() == '*') &&
             bare.find('[') != std::string_view::npos;
    case Format::Kind::Quote: return !marker.empty() && line.starts_with(">");
    case Format::Kind::Heading:
      // The level must match exactly, so a level 2 line asked for level 1 is rewritten, not
      // toggled off.
      return marker == std::string(static_cast<std::size_t>(f.level), '#') + " ";
    default: return false;
  }
}

EditorChange apply_line_format(std::string_view text, Range sel, Format f) {
  if (f.kind == Format::Kind::Heading) f.level = std::clamp(f.level, 1, 3);
  // The selection grows to whole lines; one that ends right at the start of a line takes that line
  // in too.
  const Range range{line_start(text, sel.start), line_end(text, sel.end)};
  const std::vector<std::string_view> lines =
      split_lines(text.substr(range.start, range.end - range.start));
  // Marks come off only when all the lines have them. A mix is first made uniform: "a" and "1. b"
  // under Numbered become "1. a" and "2. b", and a second use strips both.
  const bool toggle_off =
      f.kind != Format::Kind::Body &&
      std::ranges::all_of(lines, [&](std::string_view l) { return has_line_format(f, l); });
  std::vector<std::string> out;
  out.reserve(lines.size());
  std::size_t number = 1;
  for (const std::string_view line : lines) {
    const std::string content(line.substr(marker_len(line)));
    switch (f.kind) {
      case Format::Kind::Body: out.push_back(content); break;
      case Format::Kind::Bullet: out.push_back(toggle_off ? content : "- " + content); break;
      case Format::Kind::Numbered:
        out.push_back(toggle_off ? content : std::to_string(number) + ". " + content);
        break;
      case Format::Kind::Checklist:
        // Turning a checklist off leaves bullets. Otherwise, lines that are checklist items
        // already are kept as they stand, so ticked boxes stay ticked.
        if (toggle_off) out.push_back("- " + content);
        else if (has_line_format(f, line)) out.emplace_back(line);
        else out.push_back("- [ ] " + content);
        break;
      case Format::Kind::Quote: out.push_back(toggle_off ? content : "> " + content); break;
      default:  // Heading
        out.push_back(toggle_off
                          ? content
                          : std::string(static_cast<std::size_t>(f.level), '#') + " " + content);
        break;
    }
    ++number;
  }
  const std::string rewritten = join_lines(out);
  const std::size_t new_end = range.start + rewritten.size();
  // A bare caret moves to the end of the rewritten lines, while a selection grows to cover them.
  return {splice(text, range, rewritten), sel.start == sel.end ? new_end : range.start, new_end};
}

EditorChange apply_inline(std::string_view text, Range sel, std::string_view open,
                          std::string_view close) {
  const std::string_view s = text.substr(sel.start, sel.end - sel.start);
  // The length test stops one mark from serving as both ends: "***" starts and ends with "**" but
  // has 3 characters, not the 4 needed.
  if (s.size() >= open.size() + close.size() && s.starts_with(open) && s.ends_with(close) &&
      s.find('\n') == std::string_view::npos) {
    const std::string_view inner = s.substr(open.size(), s.size() - open.size() - close.size());
    return {splice(text, sel, inner), sel.start, sel.start + inner.size()};
  }
  if (sel.start == sel.end) {
    const std::string pair = std::string(open) + std::string(close);
    return {splice(text, sel, pair), sel.start + open.size(), sel.start + open.size()};
  }
  // The marks may also sit just outside the selection. With "**ab**" and 2 to 4 selected, the
  // result is "ab" with 0 to 2 selected.
  if (sel.start >= open.size() && text.substr(sel.start - open.size(), open.size()) == open &&
      text.substr(sel.end).starts_with(close)) {
    return {splice(text, {sel.start - open.size(), sel.end + close.size()}, s),
            sel.start - open.size(), sel.end - open.size()};
  }
  std::vector<std::string> lines;
  for (const std::string_view line : split_lines(s)) lines.push_back(wrap_line(line, open, close));
  const std::string wrapped = join_lines(lines);
  return {splice(text, sel, wrapped), sel.start, sel.start + wrapped.size()};
}

std::string pen_open(NoteColor c) { return "[[" + std::string(color_name(c)) + "|"; }

// Looks first for a pen mark around the selection, then for one the selection covers whole. Either
// is recoloured, or removed when color is empty; with neither present, a colour is applied like
// any inline mark.
EditorChange apply_pen(std::string_view text, Range sel, std::optional<NoteColor> color) {
  const std::string new_open = color ? pen_open(*color) : std::string();
  for (const NoteColor c : kNoteColors) {
    const std::string open = pen_open(c);
    if (sel.start < open.size() || text.substr(sel.start - open.size(), open.size()) != open ||
        !text.substr(sel.end).starts_with("]]"))
      continue;
    const std::size_t from = sel.start - open.size();
    std::string out(text.substr(0, from));
    out += new_open;
    out.append(text.substr(sel.start, sel.end - sel.start));
    if (color) out += "]]";
    out.append(text.substr(sel.end + 2));
    // The selected text shifts by the difference between the two openings. With an old one of 6
    // bytes, a new one of 7 and 6 to 9 selected, the new selection is 7 to 10.
    return {std::move(out), from + new_open.size(), sel.end - open.size() + new_open.size()};
  }
  const std::string_view s = text.substr(sel.start, sel.end - sel.start);
  if (s.starts_with("[[")) {
    const std::size_t bar = s.find('|', 2);
    if (bar != std::string_view::npos) {
      const std::string_view name = s.substr(2, bar - 2);
      // The 5 counts the two opening brackets, the bar and the two closing brackets, so the slice
      // below cannot get a negative length.
      if (color_from_name(name) && s.size() >= name.size() + 5 && s.ends_with("]]")) {
        const std::string_view pen_text = s.substr(bar + 1, s.size() - bar - 3);
        const std::string with =
            color ? new_open + std::string(pen_text) + "]]" : std::string(pen_text);
        return {splice(text, sel, with), sel.start, sel.start + with.size()};
      }
    }
  }
  if (!color) return {std::string(text), sel.start, sel.end};
  return apply_inline(text, sel, new_open, "]]");
}

EditorChange apply_code_block(std::string_view text, Range sel) {
  const Range range{line_start(text, sel.start), line_end(text, sel.end)};
  std::string with = "```\n";
  with.append(text.substr(range.start, range.end - range.start));
  with += "\n```";
  // The opening fence and its newline take 4 bytes, so content moves by 4: for a line at 0 to 5
  // the caret lands on 9, the end of the content.
  if (sel.start == sel.end) return {splice(text, range, with), range.end + 4, range.end + 4};
  return {splice(text, range, with), range.start + 4, range.end + 4};
}

// A blank line is replaced by the template; otherwise the template goes below the line, which
// stays whole even when the caret is inside it. offset is the caret's place within the template.
EditorChange insert_template(std::string_view text, std::size_t at, std::string_view tpl,
                             std::size_t offset) {
  const Range line{line_start(text, at), line_end(text, at)};
  std::string out(text.substr(0, line.start));
  if (trim_white_space(text.substr(line.start, line.end - line.start)).empty()) {
    out.append(tpl);
    out += '\n';
    out.append(text.substr(line.end));
    return {std::move(out), line.start + offset, line.start + offset};
  }
  out.append(text.substr(line.start, line.end - line.start));
  out += '\n';
  out.append(tpl);
  out += '\n';
  out.append(text.substr(line.end));
  return {std::move(out), line.end + 1 + offset, line.end + 1 + offset};
}

EditorChange apply_link(std::string_view text, Range sel) {
  std::string_view label = trim_white_space(text.substr(sel.start, sel.end - sel.start));
  if (label.empty() || label.find('\n') != std::string_view::npos) label = "link";
  const std::string with = "[" + std::string(label) + "](https://)";
  // Skips the label and the three characters around it, then selects the 8 of the address stub for
  // typing over. Label "docs" at 10 gives 17 to 25.
  const std::size_t url = sel.start + label.size() + 3;
  return {splice(text, sel, with), url, url + 8};
}

constexpr std::string_view kColumnsTemplate = ":::columns\n:::col\n\n:::col\n\n:::";
constexpr std::string_view kTableTemplate =
    "|  |  |  |\n| --- | --- | --- |\n|  |  |  |\n|  |  |  |";

std::string group_thousands(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left divide by three: 1234567 gets one before 2 and one
    // before 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

bool is_table_line(std::string_view line) { return trim_blanks_start(line).starts_with("|"); }

struct TableRow {
  std::size_t start = 0;
  std::string_view text;
};

}  // namespace

// The level is 0 except for headings, and the red is a filler except for pen keys, whose colour
// name follows the prefix. An unknown key or pen colour gives no format.
std::optional<Format> Format::parse(std::string_view key) {
  using K = Format::Kind;
  static constexpr std::array<std::pair<std::string_view, K>, 16> kKeys{{
      {"body", K::Body},
      {"bold", K::Bold},
      {"italic", K::Italic},
      {"underline", K::Underline},
      {"highlight", K::Highlight},
      {"ink", K::Ink},
      {"bullet", K::Bullet},
      {"numbered", K::Numbered},
      {"checklist", K::Checklist},
      {"quote", K::Quote},
      {"code", K::Code},
      {"code-block", K::CodeBlock},
      {"columns", K::Columns},
      {"table", K::Table},
      {"link", K::Link},
      {"h1", K::Heading},
  }};
  if (key == "h2" || key == "h3") return Format{K::Heading, key[1] - '0', NoteColor::Red};
  for (const auto& [name, kind] : kKeys)
    if (key == name) return Format{kind, kind == K::Heading ? 1 : 0, NoteColor::Red};
  if (key.starts_with("pen-")) {
    if (const auto c = color_from_name(key.substr(4))) return Format{K::Pen, 0, *c};
  }
  return std::nullopt;
}

// Clamps to the end and moves an offset inside a character back to its first byte. For the
// two-byte C3 A9, offset 1 finds lead C3, whose length 2 reaches past it, and gives 0.
std::size_t normalize_position(std::string_view text, std::size_t position) {
  std::size_t p = std::min(position, text.size());
  if (p == text.size() || !is_continuation(text[p])) return p;
  // Only a lead byte whose sequence covers p owns it; stray continuation bytes stand alone.
  for (std::size_t back = 1; back <= 3 && back <= p; ++back) {
    const char c = text[p - back];
    if (!is_continuation(c)) return sequence_length(c) > back ? p - back : p;
  }
  return p;
}

EditorChange apply(std::string_view text, std::size_t start, std::size_t end,
                   const Format& format) {
  start = normalize_position(text, start);
  end = normalize_position(text, end);
  const Range sel{std::min(start, end), std::max(start, end)};
  using K = Format::Kind;
  switch (format.kind) {
    case K::Body:
    case K::Bullet:
    case K::Numbered:
    case K::Checklist:
    case K::Quote:
    case K::Heading: return apply_line_format(text, sel, format);
    case K::Bold: return apply_inline(text, sel, "**", "**");
    case K::Italic: return apply_inline(text, sel, "*", "*");
    case K::Underline: return apply_inline(text, sel, "__", "__");
    case K::Highlight: return apply_inline(text, sel, "==", "==");
    case K::Code: return apply_inline(text, sel, "`", "`");
    case K::Pen: return apply_pen(text, sel, format.color);
    case K::Ink: return apply_pen(text, sel, std::nullopt);
    case K::CodeBlock: return apply_code_block(text, sel);
    // 18 is the length of the first two template lines, 11 and 7 bytes, so the caret lands on the
    // first column's empty line. The table's 2 skips the bar and space before its first cell.
    case K::Columns: return insert_template(text, sel.start, kColumnsTemplate, 18);
    case K::Table: return insert_template(text, sel.start, kTableTemplate, 2);
    case K::Link: return apply_link(text, sel);
  }
  return {std::string(text), sel.start, sel.end};
}

NoteBudget note_budget(std::string_view body) {
  // Measured in UTF-16 units, so a character beyond U+FFFF counts as 2. Both comparisons are
  // strict: a note exactly at the limit is not over it.
  const std::uint64_t length = utf16_length(body);
  return {length, length > kNoteNearLimitUnits, length > kNoteLimitUnits};
}

std::string budget_label(const NoteBudget& budget) {
  if (!budget.near_limit && !budget.over_limit) return {};
  return group_thousands(budget.length) + " / " + group_thousands(kNoteLimitUnits);
}

bool in_table(std::string_view text, std::size_t position) {
  const std::size_t p = normalize_position(text, position);
  const std::size_t s = line_start(text, p);
  return is_table_line(text.substr(s, line_end(text, p) - s));
}

std::optional<EditorChange> table_tab(std::string_view text, std::size_t position, bool backwards) {
  const std::size_t i = normalize_position(text, position);
  if (!in_table(text, i)) return std::nullopt;

  // Walks up to the table's first line; first - 1 is the newline that ends the line above, so that
  // offset falls on the line above.
  std::size_t first = line_start(text, i);
  while (first > 0) {
    const std::size_t prev = line_start(text, first - 1);
    if (!is_table_line(text.substr(prev, first - 1 - prev))) break;
    first = prev;
  }
  std::vector<TableRow> rows;
  for (std::size_t at = first;;) {
    const std::size_t e = line_end(text, at);
    const std::string_view line = text.substr(at, e - at);
    if (!is_table_line(line)) break;
    // Delimiter lines are left out, so the caret has no stop in them.
    if (!markdown::is_table_delimiter(line)) rows.push_back({at, line});
    if (e == text.size()) break;
    at = e + 1;
  }

  std::vector<std::size_t> stops;
  for (const TableRow& row : rows) {
    const std::string_view t = trim_white_space(row.text);
    // Trimming never moves the end past the last character that is not White_Space.
    const std::size_t content_end =
        t.empty() ? 0 : static_cast<std::size_t>(t.data() - row.text.data()) + t.size();
    // Collects where each cell's text begins, after the bar and one space if present. Escaped bars
    // are skipped, as is the bar that closes a row. "| a | b |" gives 2 and 6; the bar at 8 has
    // nothing after it.
    for (std::size_t j = 0; j < row.text.size(); ++j) {
      if (row.text[j] != '|' || (j > 0 && row.text[j - 1] == '\\')) continue;
      if (j + 1 >= content_end) continue;
      const std::size_t stop = j + 1 < row.text.size() && row.text[j + 1] == ' ' ? j + 2 : j + 1;
      stops.push_back(row.start + stop);
    }
  }

  // The stops were gathered in ascending order, as the binary search needs. k is the last stop at
  // or before the caret: with stops 2 and 6, caret 3 gives k = 0.
  const auto after = std::ranges::upper_bound(stops, i);
  const bool has_at_or_before = after != stops.begin();
  const std::size_t k = has_at_or_before ? static_cast<std::size_t>(after - stops.begin()) - 1 : 0;

  if (backwards) {
    EditorChange same{std::string(text), i, i};
    if (!has_at_or_before) return same;
    // From inside a cell, going back first reaches that cell's start; from the start itself, the
    // previous stop. At the first stop the caret stays put.
    if (stops[k] < i) return EditorChange{std::string(text), stops[k], stops[k]};
    if (k == 0) return same;
    return EditorChange{std::string(text), stops[k - 1], stops[k - 1]};
  }

  // Past the last cell a new row is added below the last collected row, with as many cells as the
  // first row. A table of delimiter lines alone has no row to copy, so nothing is returned.
  if (stops.empty() || (has_at_or_before && k + 1 == stops.size())) {
    if (rows.empty()) return std::nullopt;
    const std::size_t cells =
        std::max<std::size_t>(1, markdown::split_row(rows.front().text).size());
    std::string row = "\n|";
    for (std::size_t c = 0; c < cells; ++c) row += "  |";
    const std::size_t end = rows.back().start + rows.back().text.size();
    std::string out(text.substr(0, end));
    out += row;
    out.append(text.substr(end));
    // The 3 skips the newline, the bar and one space, placing the caret in the new row's first
    // cell.
    return EditorChange{std::move(out), end + 3, end + 3};
  }
  // A caret before the first stop goes to that stop. On a delimiter line, k is a stop in a row
  // above, so the caret moves to the first stop below.
  const std::size_t to = has_at_or_before ? stops[k + 1] : stops.front();
  return EditorChange{std::string(text), to, to};
}

}  // namespace quillmark::domain::notes::editor
