/*
 * Builds a self-printing HTML page or a Word package from a note. Both paths take the blocks from
 * parse_blocks and the runs from parse_inline, then visit them by type, so one reading of the
 * markup feeds two parallel writers. Columns recurse into the block writers and nested styles into
 * the run writers. Note text is escaped where it enters the output, while ready-built fragments
 * are joined as they are. The Word parts refer to each other by path and style id, so those
 * strings must change together.
 */
#include "domain/notes/document.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "domain/notes/markdown.hpp"
#include "domain/notes/markup.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/notes/zip_store.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::document {

namespace {

using namespace markdown;

constexpr std::string_view kStyle =
    "body{font:12pt Arial,sans-serif;max-width:720px;margin:48px "
    "auto;color:#222;line-height:1.5}h1{font-size:22pt}h2{font-size:18pt}h3{font-size:14pt}"
    "blockquote{border-left:3px solid #777;padding-left:16px}pre{white-space:pre-wrap}"
    "table{border-collapse:collapse;width:100%}td{border:1px solid #bbb;padding:6px}"
    ".columns{display:flex;gap:24px}.columns>div{flex:1}@media "
    "print{body{margin:0;max-width:none}}";
constexpr std::string_view kScript = "window.addEventListener('load',()=>window.print())";

constexpr std::string_view kXmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view kXmlDeclStandalone =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
constexpr std::string_view kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
// Shared by inline code runs and the Code paragraph style, so both ask for the same face.
constexpr std::string_view kCodeFonts = "<w:rFonts w:ascii=\"Consolas\" w:hAnsi=\"Consolas\"/>";

// Bare hex digits, because Word's w:color takes them without a number sign; html_runs puts the
// sign in front itself.
std::string_view pen_hex(NoteColor c) {
  switch (c) {
    case NoteColor::Red: return "B5382F";
    case NoteColor::Orange: return "A2621F";
    case NoteColor::Green: return "456F3D";
    case NoteColor::Blue: return "365D7D";
    case NoteColor::Purple: return "6D4E8C";
  }
  return "B5382F";
}

// Joins without escaping, since content is often markup already built by an inner call. Note text
// has to pass through escape_text first, and name must be a bare tag name because the closing tag
// repeats it.
std::string element(std::string_view name, std::string_view content) {
  return "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">";
}

// ---- print page ----

std::string html_runs(const std::vector<Inline>& runs) {
  std::string out;
  for (const Inline& run : runs) {
    std::visit(
        [&](const auto& r) {
          using R = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<R, Text>) {
            out += escape_text(r.text);
          } else if constexpr (std::is_same_v<R, InlineCode>) {
            out += element("code", escape_text(r.text));
          } else if constexpr (std::is_same_v<R, Styled>) {
            // Indexed by the style's enumerator value, so the order here and in kProps of
            // word_runs has to follow the enum; a further style needs an entry in both.
            static constexpr std::string_view kTags[] = {"strong", "em", "u", "mark"};
            out += element(kTags[static_cast<std::size_t>(r.style)], html_runs(r.children));
          } else if constexpr (std::is_same_v<R, Pen>) {
            out += "<span style=\"color:#" + std::string(pen_hex(r.colour)) + "\">" +
                   html_runs(r.children) + "</span>";
          } else {
            out += "<a href=\"" + escape_text(r.href) + "\">" + html_runs(r.children) + "</a>";
          }
        },
        static_cast<const InlineVariant&>(run));
  }
  return out;
}

std::string html_text(std::string_view text) { return html_runs(parse_inline(text)); }

std::string html_blocks(const std::vector<Block>& blocks) {
  std::string out;
  std::size_t number = 0;
  for (const Block& block : blocks) {
    // Numbers are counted here, not read from the block, and any other kind of block restarts
    // them: two Numbered, a Paragraph and another Numbered print 1, 2 and then 1. The count is
    // local, so a list inside a column starts at 1 too.
    if (!std::holds_alternative<Numbered>(block)) number = 0;
    std::visit(
        [&](const auto& b) {
          using B = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<B, Heading>) {
            // Clamped to the three heading sizes kStyle sets: 0 becomes h1 and 5 becomes h3.
            const std::string tag = "h" + std::to_string(b.level < 1   ? 1
                                                         : b.level > 3 ? 3
                                                                       : b.level);
            out += element(tag, html_text(b.text));
          } else if constexpr (std::is_same_v<B, Paragraph>) {
            out += element("p", html_text(b.text));
          } else if constexpr (std::is_same_v<B, markdown::Quote>) {
            out += element("blockquote", html_text(b.text));
          } else if constexpr (std::is_same_v<B, Code>) {
            // Code skips parse_inline, so marks inside it print as typed; the pre-wrap in kStyle
            // keeps its line breaks.
            out += element("pre", escape_text(b.text));
          } else if constexpr (std::is_same_v<B, Bullet>) {
            out += element("p", "\xe2\x80\xa2 " + html_text(b.text));
          } else if constexpr (std::is_same_v<B, Numbered>) {
            out += element("p", std::to_string(++number) + ". " + html_text(b.text));
          } else if constexpr (std::is_same_v<B, Check>) {
            out += element("p", std::string(b.done ? "\xe2\x98\x91" : "\xe2\x98\x90") + " " +
                                    html_text(b.text));
          } else if constexpr (std::is_same_v<B, Columns>) {
            out += "<div class=\"columns\">";
            for (const std::vector<Block>& column : b.columns)
              out += element("div", html_blocks(column));
            out += "</div>";
          } else {
            std::string rows;
            for (const std::vector<std::string>& row : b.rows) {
              std::string cells;
              for (const std::string& cell : row) cells += element("td", html_text(cell));
              rows += element("tr", cells);
            }
            out += element("table", rows);
          }
        },
        static_cast<const BlockVariant&>(block));
  }
  return out;
}

// ---- Word document ----

void word_runs(const std::vector<Inline>& runs, const std::string& inherited, std::string& out) {
  // Word runs cannot nest, so the styling of outer levels is handed down as a growing string of
  // properties, and each piece of text becomes a flat run carrying all of it. Italic text inside
  // bold arrives with w:b followed by w:i.
  auto run = [&](std::string_view text, std::string_view props) {
    out += props.empty() ? "<w:r><w:rPr/>" : "<w:r><w:rPr>" + std::string(props) + "</w:rPr>";
    // Without xml:space, spaces at the ends of a run may be dropped, and words on either side of a
    // style change would join.
    out += "<w:t xml:space=\"preserve\">" + escape_text(text) + "</w:t></w:r>";
  };
  for (const Inline& r : runs) {
    std::visit(
        [&](const auto& x) {
          using R = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<R, Text>) {
            run(x.text, inherited);
          } else if constexpr (std::is_same_v<R, InlineCode>) {
            run(x.text, inherited + std::string(kCodeFonts));
          } else if constexpr (std::is_same_v<R, Styled>) {
            static constexpr std::string_view kProps[] = {
                "<w:b/>", "<w:i/>", "<w:u w:val=\"single\"/>", "<w:shd w:fill=\"FFF1A8\"/>"};
            word_runs(x.children,
                      inherited + std::string(kProps[static_cast<std::size_t>(x.style)]), out);
          } else if constexpr (std::is_same_v<R, Pen>) {
            word_runs(x.children,
                      inherited + "<w:color w:val=\"" + std::string(pen_hex(x.colour)) + "\"/>",
                      out);
          } else {
            word_runs(x.children, inherited + "<w:color w:val=\"245E94\"/><w:u w:val=\"single\"/>",
                      out);
          }
        },
        static_cast<const InlineVariant&>(r));
  }
}

// The style must be an id defined in styles_xml. The prefix, such as a bullet or number, gets a
// run of its own and is escaped but not parsed, while text goes through parse_inline.
std::string word_paragraph(std::string_view style, std::string_view prefix, std::string_view text) {
  std::string out = "<w:p><w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/></w:pPr>";
  if (!prefix.empty())
    out += "<w:r><w:t xml:space=\"preserve\">" + escape_text(prefix) + "</w:t></w:r>";
  word_runs(parse_inline(text), {}, out);
  return out + "</w:p>";
}

// The grid is required by the format: without it readers drop the table or refuse the file.
// The columns share the text width of an A4 or Letter page with one-inch margins equally.
std::string table_start(std::size_t columns) {
  constexpr std::size_t kTextWidth = 9000;  // twentieths of a point
  // A table without cells still gets one grid column, and the division below never meets a zero.
  columns = std::max<std::size_t>(columns, 1);
  // Three columns get 3000 each and seven get 1285, the remainder being dropped. Past 9000 columns
  // the division gives 0, hence the lower bound of 1.
  const std::string col =
      "<w:gridCol w:w=\"" + std::to_string(std::max<std::size_t>(kTextWidth / columns, 1)) + "\"/>";
  std::string out = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>";
  for (std::size_t i = 0; i < columns; ++i) out += col;
  return out + "</w:tblGrid>";
}

// A table cell must end with a paragraph, or Word refuses to open the document.
std::string word_cell(std::string content) {
  // The paragraph is missing when the content is empty, as for a column without blocks, or when it
  // ends in a nested table; an empty Normal paragraph is then added.
  if (!content.ends_with("</w:p>")) content += word_paragraph("Normal", {}, {});
  return element("w:tc", content);
}

std::string word_blocks(const std::vector<Block>& blocks) {
  std::string out;
  std::size_t number = 0;
  for (const Block& block : blocks) {
    std::visit(
        [&](const auto& b) {
          using B = std::decay_t<decltype(b)>;
          if constexpr (std::is_same_v<B, Heading>) {
            const int level = b.level < 1 ? 1 : b.level > 3 ? 3 : b.level;
            out += word_paragraph("Heading" + std::to_string(level), {}, b.text);
          } else if constexpr (std::is_same_v<B, Paragraph>) {
            out += word_paragraph("Normal", {}, b.text);
          } else if constexpr (std::is_same_v<B, markdown::Quote>) {
            out += word_paragraph("Quote", {}, b.text);
          } else if constexpr (std::is_same_v<B, Code>) {
            std::string_view rest = b.text;
            // Each code line becomes a paragraph, because a newline inside w:t is not a line
            // break. The carriage return of a CRLF pair is dropped. A final newline adds no empty
            // paragraph: "a\n\nb\n" gives a, an empty line and b. Empty code gives nothing.
            while (!rest.empty()) {
              const std::size_t nl = rest.find('\n');
              std::string_view line = rest.substr(0, nl);
              if (nl != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
              out += word_paragraph("Code", {}, line);
              rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
            }
          } else if constexpr (std::is_same_v<B, Bullet>) {
            out += word_paragraph("Normal", "\xe2\x80\xa2  ", b.text);
          } else if constexpr (std::is_same_v<B, Numbered>) {
            out += word_paragraph("Normal", std::to_string(++number) + ".  ", b.text);
          } else if constexpr (std::is_same_v<B, Check>) {
            out += word_paragraph("Normal", b.done ? "\xe2\x98\x91  " : "\xe2\x98\x90  ", b.text);
          } else if constexpr (std::is_same_v<B, Columns>) {
            std::string cells;
            for (const std::vector<Block>& column : b.columns)
              cells += word_cell(word_blocks(column));
            out += table_start(b.columns.size()) + element("w:tr", cells) + "</w:tbl>";
          } else {
            // The grid comes before the rows, so the widest row is found first: rows of 2 and 4
            // cells give four grid columns.
            std::size_t columns = 0;
            for (const std::vector<std::string>& row : b.rows)
              columns = std::max(columns, row.size());
            out += table_start(columns);
            for (const std::vector<std::string>& row : b.rows) {
              std::string cells;
              for (const std::string& cell : row)
                cells += word_cell(word_paragraph("Normal", {}, cell));
              out += element("w:tr", cells);
            }
            out += "</w:tbl>";
          }
        },
        static_cast<const BlockVariant&>(block));
  }
  return out;
}

std::string style(std::string_view id, std::string_view name, std::string_view props,
                  bool is_default = false) {
  return "<w:style w:type=\"paragraph\"" + std::string(is_default ? " w:default=\"1\"" : "") +
         " w:styleId=\"" + std::string(id) + "\"><w:name w:val=\"" + std::string(name) + "\"/>" +
         std::string(props) + "</w:style>";
}

// Word counts w:sz in half points, so 36 is 18 pt and 22 is 11 pt.
std::string bold_size(std::string_view size) {
  return "<w:rPr><w:b/><w:sz w:val=\"" + std::string(size) + "\"/></w:rPr>";
}

// Defaults go by file extension, overrides by exact part name. Without the overrides both main
// parts would pass as generic XML, so their paths have to equal the ones in word_bytes.
std::string content_types_xml() {
  return std::string(kXmlDecl) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" "
         "ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "</Types>";
}

// A relationships part made here holds a single link, so the fixed rId1 cannot clash. The target
// is relative to the folder of the owning part: word/document.xml from the package root, but plain
// styles.xml from inside word.
std::string relationships_xml(std::string_view type, std::string_view target) {
  return std::string(kXmlDecl) +
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/" +
         std::string(type) + "\" Target=\"" + std::string(target) + "\"/></Relationships>";
}

// Defines the ids that word_paragraph is called with, so a new style name there needs an entry
// here. The heading names are those of Word's built-in headings. The quote indent of 480
// twentieths of a point is 24 pt.
std::string styles_xml() {
  return std::string(kXmlDeclStandalone) + "<w:styles xmlns:w=\"" + std::string(kWordNs) + "\">" +
         style("Normal", "Normal", {}, true) + style("Title", "Title", bold_size("36")) +
         style("Heading1", "heading 1", bold_size("32")) +
         style("Heading2", "heading 2", bold_size("26")) +
         style("Heading3", "heading 3", bold_size("22")) +
         style("Quote", "Quote", "<w:pPr><w:ind w:left=\"480\"/></w:pPr>") +
         style("Code", "Code", "<w:rPr>" + std::string(kCodeFonts) + "</w:rPr>") + "</w:styles>";
}

}  // namespace

// Text must pass through just once, as a second pass would escape the ampersands of the first. The
// reservation is a starting size, since escapes lengthen the result.
std::string escape_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : decode_utf8_lossy(text)) out += escape_markup_char(c);
  return out;
}

// The title is escaped once and used in two places. Style and script go in unescaped, because HTML
// reads their content raw and does not resolve entities there.
std::string print_html(const Note& note) {
  const std::string title = escape_text(note_title(note));
  return "<!doctype html><html><head><meta charset=\"utf-8\">" + element("title", title) +
         element("style", kStyle) + "</head><body>" + element("h1", title) +
         html_blocks(parse_blocks(note.body)) + element("script", kScript) + "</body></html>";
}

// The format wants w:sectPr as the last child of the body. The title is passed raw, since
// word_paragraph does the escaping.
std::string word_document_xml(const Note& note) {
  return std::string(kXmlDeclStandalone) + "<w:document xmlns:w=\"" + std::string(kWordNs) +
         "\"><w:body>" + word_paragraph("Title", {}, note_title(note)) +
         word_blocks(parse_blocks(note.body)) + "<w:sectPr/></w:body></w:document>";
}

// The root relationships lead to the document, and the document's own lead to the styles, so a
// path renamed here must also change in those targets and in content_types_xml.
std::expected<std::string, std::string> word_bytes(const Note& note) {
  return zip_stored({
      {"[Content_Types].xml", content_types_xml()},
      {"_rels/.rels", relationships_xml("officeDocument", "word/document.xml")},
      {"word/_rels/document.xml.rels", relationships_xml("styles", "styles.xml")},
      {"word/styles.xml", styles_xml()},
      {"word/document.xml", word_document_xml(note)},
  });
}

}  // namespace quillmark::domain::notes::document
