/*
 * Checks the two exports of a note, the printable HTML page and the Word document, down to the
 * exact markup and, for Word, the bytes of the zip package. Each case builds a note from its
 * source text and exports it; page_blocks and word_blocks cut away the fixed frame, and para and
 * run put together the expected Word markup. The package cases read the zip through u32 and u16,
 * or hand the file to python-docx in a child process. The cases share no state, and the
 * python-docx one removes the temporary directory it works in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "domain/notes/document.hpp"
#include "domain/notes/zip_store.hpp"
#include "domain/planner_fixture.hpp"

namespace document_test {

using namespace quillmark::domain;
using namespace quillmark::domain::notes;
using namespace quillmark::domain::notes::document;

Note note(std::string title, std::string body) {
  return planner_fixture::titled_note(std::move(title), std::move(body));
}

// The page between the title heading and the script, where the blocks go.
std::string page_blocks(const Note& n) {
  const std::string page = print_html(n);
  // The 5 is the length of the closing h1 tag, so the slice starts just after the heading. The
  // title is escaped on the page, so its text cannot supply an earlier match.
  const std::size_t from = page.find("</h1>") + 5;
  return page.substr(from, page.find("<script>") - from);
}

// The document body after the title paragraph, without the section properties.
std::string word_blocks(const Note& n) {
  const std::string xml = word_document_xml(n);
  // The title is the first paragraph of the body, so the first closing paragraph tag, 6 characters
  // long, ends it.
  const std::size_t from = xml.find("</w:p>") + 6;
  return xml.substr(from, xml.find("<w:sectPr/>") - from);
}

// Empty runs give a paragraph that has a style and no text, which is what an empty note body or an
// empty cell holds.
std::string para(std::string_view style, std::string_view runs) {
  return "<w:p><w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/></w:pPr>" +
         std::string(runs) + "</w:p>";
}

// A run without properties still carries an empty, self-closed property element. List prefixes
// carry none at all, so their expected text cannot be built here.
std::string run(std::string_view props, std::string_view text) {
  return (props.empty() ? std::string("<w:r><w:rPr/>")
                        : "<w:r><w:rPr>" + std::string(props) + "</w:rPr>") +
         "<w:t xml:space=\"preserve\">" + std::string(text) + "</w:t></w:r>";
}

// Zip integers are stored lowest byte first: the bytes 50 4b 03 04 read as 0x04034b50. Each byte
// goes through unsigned char because a plain char of 0x80 or more may be negative and would set
// all the higher bits.
std::uint32_t u32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  return v;
}
std::uint16_t u16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                    (static_cast<unsigned char>(s[at + 1]) << 8));
}

TEST(PrintHtml, EmptyNotePageFrame) {
  const std::string page = print_html(note("", ""));
  EXPECT_TRUE(page.starts_with(
      "<!doctype html><html><head><meta charset=\"utf-8\"><title>Untitled note</title><style>"
      "body{font:12pt Arial,sans-serif;max-width:720px;margin:48px auto;"));
  EXPECT_TRUE(page.ends_with(
      "}}</style></head><body><h1>Untitled note</h1><p></p>"
      "<script>window.addEventListener('load',()=>window.print())</script></body></html>"));
}

TEST(PrintHtml, Blocks) {
  struct Case {
    const char* body;
    const char* html;
  };
  // The first case also shows a trailing carriage return being dropped. In the numbered case the
  // plain paragraph ends the list, so the item typed as 3 prints as 1. A short table row keeps its
  // single cell and is not padded to the header's three.
  const Case cases[] = {
      {"a <b> & \"c\"\r", "<p>a &lt;b&gt; &amp; &quot;c&quot;</p>"},
      {"# H\n> q", "<h1>H</h1><blockquote>q</blockquote>"},
      {"```\n**x**\ny\nz\n```", "<pre>**x**\ny\nz</pre>"},
      {"1. a\n2. b\npara\n3. c", "<p>1. a</p><p>2. b</p><p>para</p><p>1. c</p>"},
      {"- a\n- [x] b\n- [ ] c", "<p>\xe2\x80\xa2 a</p><p>\xe2\x98\x91 b</p><p>\xe2\x98\x90 c</p>"},
      {"[[red|**b**]] `c` [l](https://x.org/?a=1&b=2)",
       "<p><span style=\"color:#B5382F\"><strong>b</strong></span> <code>c</code> "
       "<a href=\"https://x.org/?a=1&amp;b=2\">l</a></p>"},
      {"| a | b | c |\n| --- | --- | --- |\n| 1 |",
       "<table><tr><td>a</td><td>b</td><td>c</td></tr><tr><td>1</td></tr></table>"},
  };
  for (const Case& c : cases) EXPECT_EQ(page_blocks(note("t", c.body)), c.html) << c.body;
  // Just the opening markup is compared, so a change inside the columns passes here unless it
  // alters how the first one starts.
  const std::string cols = page_blocks(note("t", ":::columns\n:::col\nx\n:::col\ny\n:::"));
  EXPECT_TRUE(cols.starts_with("<div class=\"columns\"><div>")) << cols;
}

TEST(PrintHtml, TitleEscaped) {
  const std::string page = print_html(note("A<&'>", ""));
  EXPECT_NE(page.find("<title>A&lt;&amp;&#39;&gt;</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>A&lt;&amp;&#39;&gt;</h1>"), std::string::npos);
}

TEST(WordDocument, EmptyNoteHasTitleAndOneEmptyParagraph) {
  const std::string xml = word_document_xml(note("", ""));
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
            "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                para("Title", run("", "Untitled note")) + para("Normal", "") +
                "<w:sectPr/></w:body></w:document>");
}

// The source nests the marks and the export flattens them into one run, listing the outer mark's
// properties first: pen colour before bold, link colour and underline before italic, highlight
// before the code font.
TEST(WordDocument, RunsInheritPropertiesOutermostFirst) {
  EXPECT_EQ(word_blocks(note("t", "[[red|**b**]]")),
            para("Normal", run("<w:color w:val=\"B5382F\"/><w:b/>", "b")));
  EXPECT_EQ(word_blocks(note("t", "[*l*](https://x.org)")),
            para("Normal", run("<w:color w:val=\"245E94\"/><w:u w:val=\"single\"/><w:i/>", "l")));
  EXPECT_EQ(word_blocks(note("t", "==`c`==")),
            para("Normal", run("<w:shd w:fill=\"FFF1A8\"/><w:rFonts w:ascii=\"Consolas\" "
                               "w:hAnsi=\"Consolas\"/>",
                               "c")));
  EXPECT_EQ(word_blocks(note("t", "a<\"&\r")), para("Normal", run("", "a&lt;&quot;&amp;")));
}

TEST(WordDocument, CodeNumberingAndPrefixes) {
  // Unlike the printed page, which keeps the asterisks inside a code block, Word code lines are
  // read for inline marks, so x comes out bold. Each code line becomes its own paragraph in the
  // Code style.
  EXPECT_EQ(
      word_blocks(note("t", "```\n**x**\r\ny\nz\n```")),
      para("Code", run("<w:b/>", "x")) + para("Code", run("", "y")) + para("Code", run("", "z")));
  // The number or tick sits in a run of its own with two spaces after it and no property element,
  // hence this literal in place of run(). The item after the plain paragraph is numbered 3 here,
  // while the printed page shows 1.
  const std::string prefix = "<w:r><w:t xml:space=\"preserve\">";
  EXPECT_EQ(word_blocks(note("t", "1. a\n2. b\npara\n3. c")),
            para("Normal", prefix + "1.  </w:t></w:r>" + run("", "a")) +
                para("Normal", prefix + "2.  </w:t></w:r>" + run("", "b")) +
                para("Normal", run("", "para")) +
                para("Normal", prefix + "3.  </w:t></w:r>" + run("", "c")));
  EXPECT_EQ(word_blocks(note("t", "- [x] d")),
            para("Normal", prefix + "\xe2\x98\x91  </w:t></w:r>" + run("", "d")));
}

TEST(WordDocument, TablesKeepRowWidthsAndColumnsAreOneRow) {
  const std::string tbl = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr>";
  // One grid column for each column of the widest row: readers need the grid to keep the table.
  const std::string grid =
      "<w:tblGrid><w:gridCol w:w=\"4500\"/><w:gridCol w:w=\"4500\"/></w:tblGrid>";
  // The second row has one cell and stays that way; the grid still lists two columns because it
  // follows the widest row.
  EXPECT_EQ(word_blocks(note("t", "| a | b |\n| --- | --- |\n| 1 |")),
            tbl + grid + "<w:tr><w:tc>" + para("Normal", run("", "a")) + "</w:tc><w:tc>" +
                para("Normal", run("", "b")) + "</w:tc></w:tr><w:tr><w:tc>" +
                para("Normal", run("", "1")) + "</w:tc></w:tr></w:tbl>");
  const std::string cols = word_blocks(note("t", ":::columns\n:::col\nx\n:::col\n:::"));
  EXPECT_TRUE(cols.starts_with(tbl + grid + "<w:tr><w:tc>")) << cols;
  // The inner search finds the first row and the outer one starts a character later, so finding
  // nothing proves there is exactly one row.
  EXPECT_EQ(cols.find("<w:tr>", 1 + cols.find("<w:tr>")), std::string::npos);
  // A cell without a paragraph makes Word refuse the file.
  EXPECT_EQ(cols.find("<w:tc></w:tc>"), std::string::npos);
}

// Read back by python-docx, an independent reader that refuses a table without its grid: each
// table's grid has a column for each cell of its widest row, and every cell's text is found.
TEST(WordBytes, AnIndependentReaderFindsEveryTableAndCell) {
  // Covers a short row, bold text inside a column, and a table nested in a column, which the
  // script reports at depth 1.
  const auto bytes = word_bytes(note("Lab",
                                     "| Week | Topic |\n| --- | --- |\n| 1 | Cells |\n"
                                     "| 2 |\n:::columns\n:::col\n**Left** side\n:::col\n"
                                     "| in | column |\n| --- | --- |\n:::"));
  ASSERT_TRUE(bytes.has_value());
  // The process id keeps test processes running at the same time out of each other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("quillmark-docx-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before python opens it.
  std::ofstream(dir / "note.docx", std::ios::binary) << *bytes;
  std::ofstream(dir / "read.py") << R"(import sys, docx
from docx.table import Table
def walk(container, depth):
    for table in container.tables:
        grid = table._tbl.tblGrid
        widths = [c.get(docx.oxml.ns.qn("w:w")) for c in grid.gridCol_lst]
        rows = table._tbl.tr_lst
        print(depth, "table", len(widths), max(len(r.tc_lst) for r in rows), all(widths))
        for tr in rows:
            for tc in tr.tc_lst:
                cell = docx.table._Cell(tc, table)
                print(depth, "cell", "/".join(p.text for p in cell.paragraphs))
                walk(cell, depth + 1)
walk(docx.Document(sys.argv[1]), 0)
)";
  // Error output is merged into the pipe, so a python traceback shows up in the failure message.
  const std::string command = "/usr/bin/python3 " + (dir / "read.py").string() + " " +
                              (dir / "note.docx").string() + " 2>&1";
  std::string out;
  // If the pipe cannot be opened, out stays empty and the comparison at the end fails.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // An EXPECT lets the test run on after a failing script, so the directory is still removed.
    EXPECT_EQ(pclose(pipe), 0) << out;
  }
  std::filesystem::remove_all(dir);
  // Paragraphs of a cell are joined by a slash. The column holding the nested table prints as
  // blank, so it has at most one empty paragraph beside that table; two would print a slash.
  EXPECT_EQ(out,
            "0 table 2 2 True\n0 cell Week\n0 cell Topic\n0 cell 1\n0 cell Cells\n0 cell 2\n"
            "0 table 2 2 True\n0 cell Left side\n0 cell \n"
            "1 table 2 2 True\n1 cell in\n1 cell column\n");
}

TEST(WordBytes, FiveStoredEntriesInOrder) {
  const auto bytes = word_bytes(note("T", "body"));
  ASSERT_TRUE(bytes.has_value());
  const std::string& zip = *bytes;
  const std::vector<std::string> names = {"[Content_Types].xml", "_rels/.rels",
                                          "word/_rels/document.xml.rels", "word/styles.xml",
                                          "word/document.xml"};
  // Walks the local file headers from the first byte. A wrong signature stops the test, since
  // later offsets would then mean nothing.
  std::size_t at = 0;
  for (const std::string& name : names) {
    ASSERT_EQ(u32(zip, at), 0x04034b50U) << name;
    EXPECT_EQ(u16(zip, at + 8), 0) << name;  // stored
    // Stored data is not compressed, so the compressed size at 18 and the full size at 22 must
    // agree.
    const std::uint32_t size = u32(zip, at + 18);
    EXPECT_EQ(u32(zip, at + 22), size);
    const std::uint16_t name_len = u16(zip, at + 26);
    EXPECT_EQ(zip.substr(at + 30, name_len), name);
    const std::string data = zip.substr(at + 30 + name_len, size);
    EXPECT_EQ(u32(zip, at + 14), crc32(data)) << name;
    EXPECT_TRUE(data.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"")) << name;
    // Header, name and data are taken to follow one another with no extra field; if one were
    // written, the next signature check would fail.
    at += 30 + name_len + size;
  }
  // After the five entries the position is the start of the central directory, which the end
  // record must give as its offset.
  EXPECT_EQ(u32(zip, at), 0x02014b50U);
  // The end record is 22 bytes when the archive has no comment, so it is found by counting back
  // from the end.
  const std::size_t end = zip.size() - 22;
  EXPECT_EQ(u32(zip, end), 0x06054b50U);
  EXPECT_EQ(u16(zip, end + 10), 5);
  EXPECT_EQ(u32(zip, end + 16), at);
}

TEST(WordBytes, Crc32KnownValues) {
  EXPECT_EQ(crc32(""), 0U);
  // This is the published check value of the common CRC-32, so a wrong polynomial or bit order
  // fails here and not just in a zip reader.
  EXPECT_EQ(crc32("123456789"), 0xCBF43926U);
}

// The 2,000 column blocks are opened and never closed, which strains nesting depth. The tail adds
// invalid UTF-8, an unclosed bold and pen mark and a control character. The test asks that both
// exports return something and leaves the content open.
TEST(WordBytes, HostileBodiesNeverBreak) {
  std::string nested;
  for (int i = 0; i < 2'000; ++i) nested += ":::columns\n:::col\n";
  nested += "\xff\xfe**\xc3 [[red|\x01";
  EXPECT_TRUE(word_bytes(note("\xc3\x28", nested)).has_value());
  EXPECT_FALSE(print_html(note("", nested)).empty());
}

}  // namespace document_test
