/*
 * Lays parsed blocks out as rows for display and flips checklist marks in the raw text.
 * reader_view makes one item per top-level block, using row_of for ordinary blocks and column_rows
 * for the contents of each column. Both pass row_of a counter that numbers list items from one
 * call to the next. A check row carries its source line, the number toggle_check needs to find the
 * item again.
 */
#include "domain/notes/reader.hpp"

#include <algorithm>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::reader {
namespace {

using namespace markdown;

std::vector<Inline> runs_of(std::string_view text) { return parse_inline(trim_white_space(text)); }

ReaderRow row_of(const Block& block, std::size_t& counter) {
  // Any other block ends a numbered list, so the next one starts again at 1; the numbers typed in
  // the note are not used.
  if (!std::holds_alternative<Numbered>(block)) counter = 0;
  ReaderRow row;
  std::visit(
      [&](const auto& b) {
        using B = std::decay_t<decltype(b)>;
        if constexpr (std::is_same_v<B, Heading>) {
          row.kind = b.level == 1 ? RowKind::H1 : b.level == 2 ? RowKind::H2 : RowKind::H3;
          // The whole heading becomes one bold run, so its weight comes with the markup.
          row.runs.push_back(Styled{Style::Bold, runs_of(b.text)});
        } else if constexpr (std::is_same_v<B, Paragraph>) {
          if (trim_white_space(b.text).empty()) {
            row.kind = RowKind::Blank;
          } else {
            row.kind = RowKind::P;
            row.runs = runs_of(b.text);
          }
        } else if constexpr (std::is_same_v<B, markdown::Quote>) {
          row.kind = RowKind::Quote;
          row.runs = runs_of(b.text);
        } else if constexpr (std::is_same_v<B, markdown::Code>) {
          row.kind = RowKind::Code;
          row.code = b.text;
        } else if constexpr (std::is_same_v<B, Bullet>) {
          row.kind = RowKind::Ul;
          row.runs = runs_of(b.text);
        } else if constexpr (std::is_same_v<B, Numbered>) {
          row.kind = RowKind::Ol;
          row.runs = runs_of(b.text);
          row.number = ++counter;
        } else if constexpr (std::is_same_v<B, markdown::Check>) {
          row.kind = RowKind::Check;
          row.runs = runs_of(b.text);
          row.line = b.line;
          row.done = b.done;
        } else if constexpr (std::is_same_v<B, markdown::Table>) {
          row.kind = RowKind::Table;
          // Rows are padded with empty cells to the widest one: beside a row of 3, a row of 2 gets
          // a third. The floor of 1 gives even an empty row a cell.
          std::size_t width = 1;
          for (const auto& r : b.rows) width = std::max(width, r.size());
          for (const auto& r : b.rows) {
            std::vector<std::vector<Inline>> cells(width);
            for (std::size_t i = 0; i < r.size(); ++i) cells[i] = runs_of(r[i]);
            row.table.push_back(std::move(cells));
          }
        } else {
          // Both callers take Columns aside first; this branch completes the visit.
          row.kind = RowKind::Cols;
        }
      },
      static_cast<const BlockVariant&>(block));
  return row;
}

void column_rows(const std::vector<Block>& blocks, std::vector<ReaderRow>& out) {
  std::size_t counter = 0;
  for (const Block& block : blocks) {
    if (const auto* cols = std::get_if<Columns>(&block)) {
      // Flattened into this column; the nested block leaves the count as it was.
      for (const auto& column : cols->columns) column_rows(column, out);
      continue;
    }
    out.push_back(row_of(block, counter));
  }
}

}  // namespace

std::string_view kind_name(RowKind kind) {
  // Indexed by the enum value, so the order here must follow RowKind.
  constexpr std::string_view names[] = {"h1",   "h2", "h3", "p",     "blank", "quote",
                                        "code", "ul", "ol", "check", "table", "cols"};
  return names[static_cast<std::size_t>(kind)];
}

std::vector<ReaderItem> reader_view(const std::vector<Block>& blocks) {
  std::vector<ReaderItem> items;
  std::size_t counter = 0;
  for (const Block& block : blocks) {
    ReaderItem item;
    if (const auto* cols = std::get_if<Columns>(&block)) {
      // row_of is skipped here, so its reset of the count is done by hand.
      counter = 0;
      item.row.kind = RowKind::Cols;
      for (const auto& column : cols->columns) {
        std::vector<ReaderRow> rows;
        column_rows(column, rows);
        item.columns.push_back(std::move(rows));
      }
    } else {
      item.row = row_of(block, counter);
    }
    items.push_back(std::move(item));
  }
  return items;
}

std::string styled_markup(const std::vector<Inline>& runs, const ColourTexts& colours) {
  std::string out;
  for (const Inline& run : runs) out += inline_markup(run, colours);
  return out;
}

std::optional<std::string> toggle_check(std::string_view body, std::size_t line) {
  std::size_t start = 0;
  for (std::size_t n = 0; n < line; ++n) {
    const std::size_t lf = body.find('\n', start);
    if (lf == std::string_view::npos) return std::nullopt;
    start = lf + 1;
  }
  // On the last line find gives npos, which min turns into the end of the body.
  const std::size_t end = std::min(body.find('\n', start), body.size());
  const std::string_view text = body.substr(start, end - start);
  if (!std::holds_alternative<markdown::Check>(parse_line(text, line))) return std::nullopt;
  const std::size_t bracket = text.find('[');
  if (bracket == std::string_view::npos || bracket + 1 >= text.size()) return std::nullopt;
  std::string out(body);
  char& mark = out[start + bracket + 1];
  // In "- [ ] a" the bracket is at 2 and the mark at 3. One byte replaces another, so later line
  // offsets stay valid, and a mark that is not a space is cleared.
  mark = mark == ' ' ? 'x' : ' ';
  return out;
}

}  // namespace quillmark::domain::notes::reader
