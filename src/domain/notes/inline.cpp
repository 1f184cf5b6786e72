#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "domain/notes/blanks.hpp"
#include "domain/notes/markdown.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes::markdown {

// What a span applies while one line is parsed.
struct Mark {
  enum class Kind : std::uint8_t { Style, Pen, Link } kind = Kind::Style;
  markdown::Style style = markdown::Style::Bold;
  NoteColor colour = NoteColor::Red;
  std::string target;
};

// One token of a line being parsed. Small and plain, as every pass copies every token: what a
// node or an opening holds lies in the line's `Made`, by index.
struct Tok {
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

  enum class Kind : std::uint8_t { Char, Node, Open, Close } kind = Kind::Char;
  char32_t ch = 0;
  std::string_view bytes;      // Char: the character as written (ill-formed bytes kept)
  std::uint32_t node = kNone;  // Node; a Char written as this Text instead
  std::uint32_t mark = 0;      // Open
  std::uint32_t span = 0;      // Open, Close

  bool is_char(char32_t c) const { return kind == Kind::Char && ch == c; }
};

// The nodes and marks the tokens of one line refer to.
struct Made {
  std::vector<Inline> nodes;
  std::vector<Mark> marks;
};

namespace build {
struct Frame {
  std::vector<Inline> children;
  std::optional<Mark> mark;
  std::uint32_t span = 0;
};
}  // namespace build

namespace {

using Toks = std::vector<Tok>;

bool escapable(char32_t c) {
  return c == U'*' || c == U'=' || c == U'[' || c == U'\\' || c == U']' || c == U'_' || c == U'`';
}

Tok char_tok(char32_t c, std::string_view bytes) {
  return Tok{Tok::Kind::Char, c, bytes, Tok::kNone, 0, 0};
}
std::uint32_t keep_node(Made& made, Inline node) {
  made.nodes.push_back(std::move(node));
  return static_cast<std::uint32_t>(made.nodes.size() - 1);
}
Tok node_tok(Made& made, Inline node) {
  return Tok{Tok::Kind::Node, 0, {}, keep_node(made, std::move(node)), 0, 0};
}
Tok open_tok(Made& made, Mark mark, std::uint32_t span) {
  made.marks.push_back(std::move(mark));
  return Tok{
      Tok::Kind::Open, 0, {}, Tok::kNone, static_cast<std::uint32_t>(made.marks.size() - 1), span};
}
Tok close_tok(std::uint32_t span) { return Tok{Tok::Kind::Close, 0, {}, Tok::kNone, 0, span}; }

Toks tokenize(std::string_view line, Made& made) {
  Toks toks;
  toks.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    const Utf8Char c = next_char(line, i);
    if (c.code_point == U'\\' && i + c.size < line.size()) {
      const Utf8Char n = next_char(line, i + c.size);
      if (escapable(n.code_point)) {
        toks.push_back(node_tok(made, Text{std::string(line.substr(i + c.size, n.size))}));
        i += c.size + n.size;
        continue;
      }
    }
    toks.push_back(char_tok(c.code_point, line.substr(i, c.size)));
    i += c.size;
  }
  return toks;
}

bool blocks(const Tok& t, char32_t d, const Made& made) {
  if (t.kind != Tok::Kind::Open) return false;
  const Mark& m = made.marks[t.mark];
  if (d == U'=') return m.kind == Mark::Kind::Pen || m.kind == Mark::Kind::Link;
  if (d == U'_') return m.kind == Mark::Kind::Link;
  if (m.kind != Mark::Kind::Link) return false;
  std::string dd;
  append_utf8(dd, d);
  return m.target.find(dd) != std::string::npos;
}

// The end of the content of a span opened at p (the index of its closing run), if any.
std::optional<std::size_t> find_span(const Toks& toks, std::size_t p, char32_t d, std::size_t k,
                                     const Made& made) {
  if (p + k > toks.size()) return std::nullopt;
  for (std::size_t i = 0; i < k; ++i)
    if (!toks[p + i].is_char(d)) return std::nullopt;
  const std::size_t s = p + k;
  if (s >= toks.size()) return std::nullopt;
  for (std::size_t e = s; e < toks.size(); ++e) {
    const Tok& t = toks[e];
    if (!t.is_char(d) && !blocks(t, d, made)) continue;
    if (e == s || !t.is_char(d)) return std::nullopt;
    if (k == 2 && (e + 1 >= toks.size() || !toks[e + 1].is_char(d))) return std::nullopt;
    return e;
  }
  return std::nullopt;
}

// Each pass reads `toks` and leaves its result there, writing through `out`, whose storage the
// next pass reuses: a long line then costs two token buffers, not one a pass.
void code_pass(Toks& toks, Toks& out, Made& made) {
  out.clear();
  out.reserve(toks.size() + 2);  // a pass turns markers into at most as many tokens
  for (std::size_t p = 0; p < toks.size();) {
    if (auto e = find_span(toks, p, U'`', 1, made)) {
      std::string text;
      for (std::size_t i = p + 1; i < *e; ++i) {
        const Tok& t = toks[i];
        if (t.kind == Tok::Kind::Char) {
          text += t.bytes;
        } else if (t.node != Tok::kNone) {
          const Inline& node = made.nodes[t.node];
          if (auto* x = std::get_if<Text>(&node)) text += x->text;
          else if (auto* c = std::get_if<InlineCode>(&node)) text += c->text;
        }
      }
      out.push_back(node_tok(made, InlineCode{std::move(text)}));
      p = *e + 1;
    } else {
      out.push_back(std::move(toks[p++]));
    }
  }
  toks.swap(out);
}

void pen_pass(Toks& toks, Toks& out, std::uint32_t& spans, Made& made) {
  // next_pair[i]: the first index j >= i with "]]" at j and j + 1, so a line full of openings
  // without a closing stays linear.
  std::vector<std::size_t> next_pair(toks.size() + 1, toks.size());
  for (std::size_t i = toks.size(); i-- > 0;)
    next_pair[i] = (i + 1 < toks.size() && toks[i].is_char(U']') && toks[i + 1].is_char(U']'))
                       ? i
                       : next_pair[i + 1];
  out.clear();
  out.reserve(toks.size() + 2);  // a pass turns markers into at most as many tokens
  for (std::size_t p = 0; p < toks.size();) {
    if (p + 1 < toks.size() && toks[p].is_char(U'[') && toks[p + 1].is_char(U'[')) {
      for (NoteColor colour : kNoteColors) {
        const std::u32string_view names[] = {U"red", U"orange", U"green", U"blue", U"purple"};
        const std::u32string_view name = names[static_cast<std::size_t>(colour)];
        std::size_t at = p + 2;
        bool ok = true;
        for (char32_t c : name) {
          if (at >= toks.size() || !toks[at].is_char(c)) {
            ok = false;
            break;
          }
          ++at;
        }
        if (!ok || at >= toks.size() || !toks[at].is_char(U'|')) continue;
        const std::size_t body = at + 1;
        if (body >= toks.size()) break;
        const std::size_t pair = next_pair[body];
        if (pair >= toks.size()) break;
        const std::uint32_t span = ++spans;
        out.push_back(open_tok(made, Mark{Mark::Kind::Pen, Style::Bold, colour, {}}, span));
        for (std::size_t i = body; i < pair; ++i) out.push_back(std::move(toks[i]));
        out.push_back(close_tok(span));
        p = pair + 2;
        goto next;
      }
    }
    out.push_back(std::move(toks[p++]));
  next:;
  }
  toks.swap(out);
}

void link_pass(Toks& toks, Toks& out, std::uint32_t& spans, Made& made) {
  std::vector<std::size_t> next_close(toks.size() + 1, toks.size());
  for (std::size_t i = toks.size(); i-- > 0;)
    next_close[i] = toks[i].is_char(U']') ? i : next_close[i + 1];
  // target_end[i]: the first index j >= i where a target starting at i stops (a token that is
  // not a character, a blank or ")"), so that openings without a closing stay linear.
  std::vector<std::size_t> target_end(toks.size() + 1, toks.size());
  for (std::size_t i = toks.size(); i-- > 0;) {
    const Tok& t = toks[i];
    target_end[i] =
        (t.kind != Tok::Kind::Char || is_blank_char(t.ch) || t.ch == U')') ? i : target_end[i + 1];
  }
  // The target after the label ending at q and the index of its ")", if it has one.
  auto read_target = [&](std::size_t q) -> std::optional<std::pair<std::string, std::size_t>> {
    const std::size_t end = target_end[q + 2];
    if (end >= toks.size() || !toks[end].is_char(U')')) return std::nullopt;
    std::string target;
    for (std::size_t i = q + 2; i < end; ++i) target += toks[i].bytes;
    return std::pair{std::move(target), end};
  };
  out.clear();
  out.reserve(toks.size() + 2);  // a pass turns markers into at most as many tokens
  for (std::size_t p = 0; p < toks.size();) {
    if (!toks[p].is_char(U'[')) {
      out.push_back(std::move(toks[p++]));
      continue;
    }
    const std::size_t q = next_close[p + 1];
    std::optional<std::pair<std::string, std::size_t>> target;
    if (q + 2 < toks.size() && toks[q + 1].is_char(U'(')) target = read_target(q);
    if (!target) {
      out.push_back(std::move(toks[p++]));
      continue;
    }
    const std::size_t close = target->second;
    if (auto href = safe_href(target->first)) {
      const std::uint32_t span = ++spans;
      out.push_back(
          open_tok(made, Mark{Mark::Kind::Link, Style::Bold, NoteColor::Red, *href}, span));
      if (q == p + 1) {
        for (std::size_t i = 0; i < href->size();) {
          const Utf8Char c = next_char(*href, i);
          out.push_back(char_tok(c.code_point, {}));
          // The target is owned here, not by the line.
          out.back().node = keep_node(made, Text{href->substr(i, c.size)});
          i += c.size;
        }
      } else {
        for (std::size_t i = p + 1; i < q; ++i) out.push_back(std::move(toks[i]));
      }
      out.push_back(close_tok(span));
    } else {
      for (std::size_t i = p; i <= close; ++i) out.push_back(std::move(toks[i]));
    }
    p = close + 1;
  }
  toks.swap(out);
}

void span_pass(Toks& toks, Toks& out, char32_t d, std::size_t k, Style style, std::uint32_t& spans,
               Made& made) {
  out.clear();
  out.reserve(toks.size() + 2);  // a pass turns markers into at most as many tokens
  auto emit = [&](std::size_t s, std::size_t e) {
    const std::uint32_t span = ++spans;
    out.push_back(open_tok(made, Mark{Mark::Kind::Style, style, NoteColor::Red, {}}, span));
    for (std::size_t i = s; i < e; ++i) out.push_back(std::move(toks[i]));
    out.push_back(close_tok(span));
  };
  for (std::size_t p = 0; p < toks.size();) {
    if (k == 2) {
      if (auto e = find_span(toks, p, d, 2, made)) {
        emit(p + 2, *e);
        p = *e + 2;
        continue;
      }
    } else if (p == 0 && toks[0].is_char(d)) {
      if (auto e = find_span(toks, 0, d, 1, made)) {
        emit(1, *e);
        p = *e + 1;
        continue;
      }
    } else if (!toks[p].is_char(d)) {
      if (auto e = find_span(toks, p + 1, d, 1, made)) {
        out.push_back(std::move(toks[p]));
        emit(p + 2, *e);
        p = *e + 1;
        continue;
      }
    }
    out.push_back(std::move(toks[p++]));
  }
  toks.swap(out);
}

void add_text(std::vector<Inline>& children, std::string_view text) {
  if (!children.empty())
    if (auto* t = std::get_if<Text>(&children.back())) {
      t->text += text;
      return;
    }
  children.push_back(Text{std::string(text)});
}

Inline frame_inline(build::Frame&& f) {
  switch (f.mark->kind) {
    case Mark::Kind::Style: return Styled{f.mark->style, std::move(f.children)};
    case Mark::Kind::Pen: return Pen{f.mark->colour, std::move(f.children)};
    case Mark::Kind::Link: break;
  }
  return Link{std::move(f.mark->target), std::move(f.children)};
}

void pop_into_below(std::vector<build::Frame>& stack) {
  build::Frame top = std::move(stack.back());
  stack.pop_back();
  if (!top.children.empty()) stack.back().children.push_back(frame_inline(std::move(top)));
}

std::vector<Inline> build_tree(const Toks& toks, Made& made) {
  std::vector<build::Frame> stack(1);
  for (const Tok& t : toks) {
    switch (t.kind) {
      case Tok::Kind::Char:
        if (t.node != Tok::kNone)
          add_text(stack.back().children, std::get<Text>(made.nodes[t.node]).text);
        else add_text(stack.back().children, t.bytes);
        break;
      case Tok::Kind::Node: {
        Inline& node = made.nodes[t.node];
        if (auto* x = std::get_if<Text>(&node)) add_text(stack.back().children, x->text);
        else stack.back().children.push_back(std::move(node));
        break;
      }
      case Tok::Kind::Open:
        stack.push_back(build::Frame{{}, std::move(made.marks[t.mark]), t.span});
        break;
      case Tok::Kind::Close: {
        std::size_t at = stack.size();
        for (std::size_t i = stack.size(); i-- > 1;)
          if (stack[i].span == t.span) {
            at = i;
            break;
          }
        if (at == stack.size()) break;
        std::vector<build::Frame> reopen;
        for (std::size_t i = at + 1; i < stack.size(); ++i)
          reopen.push_back(build::Frame{{}, stack[i].mark, stack[i].span});
        while (stack.size() > at) pop_into_below(stack);
        for (auto& f : reopen) stack.push_back(std::move(f));
        break;
      }
    }
  }
  while (stack.size() > 1) pop_into_below(stack);
  return std::move(stack.front().children);
}

void append_text(std::string& out, const std::vector<Inline>& runs) {
  for (const Inline& run : runs) {
    std::visit(
        [&](const auto& r) {
          using R = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<R, Text> || std::is_same_v<R, InlineCode>) out += r.text;
          else append_text(out, r.children);
        },
        static_cast<const InlineVariant&>(run));
  }
}

bool starts_with_ascii_ci(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return ascii_lower(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::vector<Inline> parse_inline(std::string_view line) {
  // Most lines carry no mark at all, and read as one run of their own text: taking every
  // character apart for them is most of a long note's rendering.
  if (line.find_first_of("*_=[`\\") == std::string_view::npos) {
    if (line.empty()) return {};
    return {Text{std::string(line)}};
  }
  std::uint32_t spans = 0;
  Made made;
  Toks toks = tokenize(line, made);
  Toks spare;
  code_pass(toks, spare, made);
  pen_pass(toks, spare, spans, made);
  link_pass(toks, spare, spans, made);
  span_pass(toks, spare, U'*', 2, Style::Bold, spans, made);
  span_pass(toks, spare, U'_', 2, Style::Underline, spans, made);
  span_pass(toks, spare, U'=', 2, Style::Highlight, spans, made);
  span_pass(toks, spare, U'*', 1, Style::Italic, spans, made);
  return build_tree(toks, made);
}

std::string inline_text(const std::vector<Inline>& runs) {
  std::string out;
  append_text(out, runs);
  return out;
}

std::optional<std::string> safe_href(std::string_view target) {
  const std::string_view t = trim_blanks(target);
  if (t.empty()) return std::nullopt;
  if (starts_with_ascii_ci(t, "http://") || starts_with_ascii_ci(t, "https://") ||
      starts_with_ascii_ci(t, "mailto:"))
    return std::string(t);
  return std::nullopt;
}

}  // namespace quillmark::domain::notes::markdown
