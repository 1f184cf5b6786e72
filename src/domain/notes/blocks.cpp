/*
 * Parses note text into a list of blocks, line by line. parse_blocks cuts the text into numbered
 * lines and hands them to a RunParser, which gathers code fences, tables and column groups that
 * span several lines and passes the other lines to parse_line. The content of a column is parsed
 * by a further RunParser one level deeper. Lines are views into the original text, which must
 * outlive the parse; the finished blocks hold strings of their own.
 */
#include <optional>

#include "domain/notes/blanks.hpp"
#include "domain/notes/markdown.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::markdown {
namespace {

// The number counts from 0 in the whole note and travels with the line into nested columns, so a
// Check inside a column still refers to its line in the note.
struct Line {
  std::string_view text;
  std::size_t number;
};

// A rest after a marker that makes the item: at least one blank first, no line break.
std::optional<std::string_view> item_text(std::string_view rest) {
  // If trimming removed nothing, no blank followed the marker: "#tag" is not a heading. A marker
  // followed only by blanks is accepted, with empty text.
  const std::string_view t = trim_blanks_start(rest);
  if (t.size() == rest.size() || contains_line_break(t)) return std::nullopt;
  return t;
}

// At most one of columns_, fence_ and pending_ is in use at a time, because pending table lines
// are flushed before a fence or column group opens. A parser serves one run, since run moves its
// result out.
class RunParser {
 public:
  explicit RunParser(std::size_t depth) : depth_(depth) {}

  std::vector<Block> run(const std::vector<Line>& lines) {
    for (const Line& line : lines) feed(line);
    finish();
    return std::move(out_);
  }

 private:
  struct OpenColumns {
    std::vector<std::vector<Line>> columns;
    bool fenced = false;
  };

  void feed(const Line& line) {
    // An open column group takes its lines first, ahead of the fence and table checks; the nested
    // parser applies those later.
    if (columns_) return feed_columns(line);
    if (fence_) {
      if (is_fence_line(line.text)) {
        close_fence();
      } else {
        fence_->push_back(line.text);
      }
      return;
    }
    if (is_fence_line(line.text)) {
      flush_table();
      // The opening line itself is not stored, so anything written after its backticks does not
      // reach the Code block.
      fence_.emplace();
      return;
    }
    // At the depth limit this line is treated as ordinary text, which bounds the recursion in
    // close_columns.
    if (depth_ < kMaxColumnDepth && trim_blanks(line.text) == ":::columns") {
      flush_table();
      columns_.emplace();
      return;
    }
    // Table lines can only be judged once the second one is known, so they wait in pending_ until
    // another kind of line or the end arrives.
    if (trim_blanks_start(line.text).starts_with('|')) {
      pending_.push_back(line.text);
      return;
    }
    flush_table();
    out_.push_back(parse_line(line.text, line.number));
  }

  void feed_columns(const Line& line) {
    OpenColumns& open = *columns_;
    const std::string_view t = trim_blanks(line.text);
    if (is_fence_line(line.text)) {
      // Tracking fences here keeps a ":::" inside code from ending the group. The fence line is
      // still stored below, because the nested parser needs it.
      open.fenced = !open.fenced;
    } else if (!open.fenced && t == ":::col") {
      open.columns.emplace_back();
      return;
    } else if (!open.fenced && t == ":::") {
      close_columns();
      return;
    }
    // Lines ahead of the first ":::col" get a column of their own instead of being lost.
    if (open.columns.empty()) open.columns.emplace_back();
    open.columns.back().push_back(line);
  }

  void close_fence() {
    std::string text;
    for (std::size_t i = 0; i < fence_->size(); ++i) {
      if (i > 0) text += '\n';
      text += (*fence_)[i];
    }
    out_.push_back(Code{std::move(text)});
    fence_.reset();
  }

  void close_columns() {
    Columns block;
    for (const auto& column : columns_->columns)
      block.columns.push_back(RunParser(depth_ + 1).run(column));
    out_.push_back(std::move(block));
    columns_.reset();
  }

  void flush_table() {
    if (pending_.empty()) return;
    // The second line decides: if it is a delimiter, the lines become a table without it, so the
    // first row is the one above the dashes. Otherwise each line becomes a paragraph with its text
    // unchanged.
    if (pending_.size() >= 2 && is_table_delimiter(pending_[1])) {
      Table table;
      for (std::size_t i = 0; i < pending_.size(); ++i)
        if (i != 1) table.rows.push_back(split_row(pending_[i]));
      out_.push_back(std::move(table));
    } else {
      for (std::string_view raw : pending_) out_.push_back(Paragraph{std::string(raw)});
    }
    pending_.clear();
  }

  // A fence or column group still open at the end is closed here, so its lines appear in the
  // result.
  void finish() {
    flush_table();
    if (fence_) close_fence();
    if (columns_) close_columns();
  }

  std::size_t depth_;
  std::vector<Block> out_;
  std::vector<std::string_view> pending_;
  std::optional<std::vector<std::string_view>> fence_;
  std::optional<OpenColumns> columns_;
};

}  // namespace

bool is_fence_line(std::string_view line) { return trim_blanks(line).starts_with("```"); }

std::vector<Block> parse_blocks(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // Text without a line feed still makes one line, so an empty note gives a single empty
  // paragraph, and a final line feed adds an empty last line.
  for (std::size_t number = 0;; ++number) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(
        {text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
         number});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return RunParser(0).run(lines);
}

// Markers count only at the very start of the line. One that fails its test falls through to the
// next, and the last resort is a paragraph with the whole line, so no text is dropped.
Block parse_line(std::string_view line, std::size_t line_number) {
  std::size_t hashes = 0;
  while (hashes < line.size() && line[hashes] == '#') ++hashes;
  // Four or more hashes make no heading.
  if (hashes >= 1 && hashes <= 3) {
    if (auto t = item_text(line.substr(hashes)))
      return Heading{static_cast<std::uint8_t>(hashes), std::string(*t)};
  }
  if (!line.empty() && (line[0] == '-' || line[0] == '*')) {
    if (auto t = item_text(line.substr(1))) {
      // For "- [x] milk", t is "[x] milk", which gives a ticked Check with the text "milk". The
      // size test has to come before the three characters are read.
      if (t->size() >= 3 && (*t)[0] == '[' &&
          ((*t)[1] == ' ' || (*t)[1] == 'x' || (*t)[1] == 'X') && (*t)[2] == ']')
        return Check{std::string(trim_blanks_start(t->substr(3))), (*t)[1] != ' ', line_number};
      return Bullet{std::string(*t)};
    }
  }
  std::size_t digits = 0;
  while (digits < line.size() && ascii_digit(line[digits])) ++digits;
  if (digits > 0 && digits < line.size() && line[digits] == '.') {
    // The digits are not kept: "12. Tea" gives only "Tea".
    if (auto t = item_text(line.substr(digits + 1))) return Numbered{std::string(*t)};
  }
  if (!line.empty() && line[0] == '>') {
    std::string_view rest = line.substr(1);
    if (!rest.empty()) {
      const Utf8Char c = next_char(rest, 0);
      // Only one blank after ">" is removed, so further indentation stays part of the quote.
      if (is_blank_char(c.code_point)) rest.remove_prefix(c.size);
    }
    if (!contains_line_break(rest)) return Quote{std::string(rest)};
  }
  return Paragraph{std::string(line)};
}

std::vector<std::string> split_row(std::string_view line) {
  std::string_view s = trim_blanks(line);
  if (s.starts_with('|')) s.remove_prefix(1);
  if (s.ends_with('|')) s.remove_suffix(1);
  std::vector<std::string> cells;
  auto add = [&](std::string_view piece) {
    const std::string_view t = trim_blanks(piece);
    std::string cell;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // Skips the backslash and lets the next round add the pipe, so "| a \| b | c |" gives the
      // cells "a | b" and "c".
      if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '|') continue;
      cell += t[i];
    }
    cells.push_back(std::move(cell));
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Comparing bytes is enough here, since in UTF-8 neither a pipe nor a backslash occurs inside
    // a longer character.
    if (s[i] == '|' && (i == 0 || s[i - 1] != '\\')) {
      add(s.substr(start, i - start));
      start = i + 1;
    }
  }
  add(s.substr(start));
  return cells;
}

bool is_table_delimiter(std::string_view line) {
  for (const std::string& cell : split_row(line)) {
    std::string_view c = cell;
    if (c.starts_with(':')) c.remove_prefix(1);
    if (c.ends_with(':')) c.remove_suffix(1);
    // One dash is enough, with an optional colon on either side. An empty cell fails, so "||" is
    // no delimiter.
    if (c.empty() || c.find_first_not_of('-') != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace quillmark::domain::notes::markdown
