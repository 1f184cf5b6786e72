/*
 * Writes inline runs as markup from the inside out. inline_markup escapes plain text at the leaves
 * and hands nested runs to children_markup, which calls it again for each child, so the markers
 * added on the way back up are not escaped themselves. wrap places those markers, and
 * escape_markup_char stands apart, turning one code point at a time into text for HTML or XML.
 */
#include "domain/notes/markup.hpp"

#include <algorithm>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes {
namespace {

using namespace markdown;

// Bytes from 0x80 up fall in none of the four ranges, so multi-byte UTF-8 characters are never
// split by a backslash.
bool is_ascii_punct(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

std::string font_tag(const std::string& colour) { return "<font color=\"" + colour + "\">"; }

std::string children_markup(const std::vector<Inline>& children, const ColourTexts& colours) {
  std::string out;
  for (const Inline& c : children) out += inline_markup(c, colours);
  return out;
}

// Markers must touch text, so surrounding white space stays outside them.
std::string wrap(const std::string& inner, const std::string& open, const std::string& close) {
  const std::string_view t = trim_white_space(inner);
  // Blank content gets no markers at all.
  if (t.empty()) return inner;
  // t is a view into inner, so the pointer difference is the count of leading bytes: " hi " in
  // bold becomes " **hi** ".
  const auto lead = static_cast<std::size_t>(t.data() - inner.data());
  return inner.substr(0, lead) + open + std::string(t) + close + inner.substr(lead + t.size());
}

}  // namespace

std::string inline_markup(const Inline& run, const ColourTexts& colours) {
  return std::visit(
      [&](const auto& r) -> std::string {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, Text>) {
          std::string out;
          for (char c : r.text) {
            if (is_ascii_punct(static_cast<unsigned char>(c))) out += '\\';
            out += c;
          }
          return out;
        } else if constexpr (std::is_same_v<R, InlineCode>) {
          std::size_t longest = 0, run_len = 0;
          for (char c : r.text) {
            run_len = c == '`' ? run_len + 1 : 0;
            longest = std::max(longest, run_len);
          }
          // One backtick more than the longest run inside, so the text cannot close its own fence:
          // "a``b" gets three.
          const std::string fence(longest + 1, '`');
          // The pad keeps a backtick at either end from joining the fence.
          const std::string pad = (r.text.starts_with('`') || r.text.ends_with('`')) ? " " : "";
          return fence + pad + r.text + pad + fence;
        } else if constexpr (std::is_same_v<R, Styled>) {
          const std::string inner = children_markup(r.children, colours);
          switch (r.style) {
            case Style::Bold: return wrap(inner, "**", "**");
            case Style::Italic: return wrap(inner, "*", "*");
            case Style::Underline: return wrap(inner, "<u>", "</u>");
            case Style::Highlight: break;
          }
          return wrap(inner, font_tag(colours[5]), "</font>");
        } else if constexpr (std::is_same_v<R, Pen>) {
          return wrap(children_markup(r.children, colours),
                      font_tag(colours[static_cast<std::size_t>(r.colour)]), "</font>");
        } else {
          std::string target;
          for (char c : r.href) {
            // Left bare, these could end the target or escape its closing bracket.
            if (c == '<' || c == '>' || c == '\\') target += '\\';
            target += c;
          }
          return "[" + children_markup(r.children, colours) + "](<" + target + ">)";
        }
      },
      static_cast<const InlineVariant&>(run));
}

std::string escape_markup_char(char32_t c) {
  switch (c) {
    case U'"': return "&quot;";
    case U'&': return "&amp;";
    case U'\'': return "&#39;";
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    default: break;
  }
  // Surrogates, U+FFFE and U+FFFF are no XML characters: written, they would leave a Word
  // document that refuses to open.
  const bool not_xml = (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF;
  // Control characters other than tab and newline, carriage return among them, give an empty
  // string.
  if (c == U'\t' || c == U'\n' || (c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !not_xml)) {
    std::string out;
    append_utf8(out, c);
    return out;
  }
  return {};
}

}  // namespace quillmark::domain::notes
