/*
 * Renders a small part of Markdown as escaped markup and, the other way, shields plain text from
 * being read as Markdown. The marks that markdown_literal prefixes are all ASCII punctuation, so
 * styled_from_markdown takes each backslash off again wherever the bold marks pair up.
 */
#include "domain/text/styled_text.hpp"

namespace quillmark::domain {
namespace {

void append_escaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

bool is_ascii_punct(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}

}  // namespace

std::string styled_from_markdown(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  bool bold = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && is_ascii_punct(text[i + 1])) {
      // Advancing here consumes the escaped character, so an escaped "*" cannot open or close a
      // bold run.
      append_escaped(out, text[++i]);
    } else if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      out += bold ? "</b>" : "<b>";
      bold = !bold;
      ++i;
    } else {
      append_escaped(out, c);
    }
  }
  // With a run still open, `out` holds an unclosed tag, so it is dropped and the raw input is
  // escaped afresh, backslashes included.
  if (!bold) return out;
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) append_escaped(plain, c);
  return plain;
}

std::string markdown_literal(std::string_view text) {
  constexpr std::string_view kMarks = "\\`*_{}[]()#+-.!|<>~";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (kMarks.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace quillmark::domain
