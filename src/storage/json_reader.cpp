#include "storage/json_reader.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "domain/core/js_number.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::storage::json_reader {

namespace {

using domain::Json;

class Reader {
 public:
  Reader(std::string_view text, Duplicates duplicates) : s_(text), duplicates_(duplicates) {}

  // Builds the value straight into `out`, each member and element where it will live, recursing
  // into containers. Gives up (false) on anything the stepwise reader must judge: any fault in
  // the text, a member name given twice, a byte-order mark or deep nesting. `out` is null or an
  // empty object; an object is filled without being allocated again.
  bool build_document(Json& out) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") return false;
    elements().clear();
    skip_blank();
    if (!build(out, 0)) return false;
    skip_blank();
    return pos_ == s_.size();
  }

  // Reads step by step with its own stack, to the shared depth cap, and names the faults.
  std::expected<Json, std::string> run() {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF")
      pos_ = 3;  // a byte-order mark, as the general reader allows
    Json root;
    struct Frame {
      Json* container;
      bool object;
      std::string key;
    };
    // Reused between calls of a thread: most columns are small, and the allocation would cost
    // more than reading them.
    static thread_local std::vector<Frame> stack;
    stack.clear();

    // Puts a parsed value where the grammar expects it; returns where it now lives.
    auto place = [&](Json&& value) -> Json* {
      if (stack.empty()) {
        root = std::move(value);
        return &root;
      }
      Frame& top = stack.back();
      if (!top.object) {
        auto& a = top.container->get_ref<Json::array_t&>();
        a.push_back(std::move(value));
        return &a.back();
      }
      auto& o = top.container->get_ref<Json::object_t&>();
      // Stored objects come with their keys in order: appending needs no search.
      if (o.empty() || o.rbegin()->first < top.key) {
        return &o.emplace_hint(o.end(), std::move(top.key), std::move(value))->second;
      }
      if (auto it = o.find(top.key); it != o.end()) {
        if (duplicates_ == Duplicates::Refuse) {
          fail("duplicate field `" + top.key + "`");
          return nullptr;
        }
        it->second = std::move(value);
        return &it->second;
      }
      return &o.emplace_hint(o.end(), std::move(top.key), std::move(value))->second;
    };

    enum class Next { Value, Key, AfterValue };
    Next next = Next::Value;
    for (;;) {
      if (!error_.empty()) return std::unexpected(std::move(error_));
      skip_blank();
      if (next == Next::Key) {
        if (!expect('"')) return std::unexpected(std::move(error_));
        if (!read_string(stack.back().key)) return std::unexpected(std::move(error_));
        skip_blank();
        if (!expect(':')) return std::unexpected(std::move(error_));
        next = Next::Value;
        continue;
      }
      if (next == Next::AfterValue) {
        if (stack.empty()) {
          if (pos_ != s_.size()) return std::unexpected(at("unexpected text after the value"));
          return root;
        }
        const bool object = stack.back().object;
        if (pos_ < s_.size() && s_[pos_] == ',') {
          ++pos_;
          next = object ? Next::Key : Next::Value;
          continue;
        }
        if (pos_ < s_.size() && s_[pos_] == (object ? '}' : ']')) {
          ++pos_;
          stack.pop_back();
          continue;
        }
        return std::unexpected(at(object ? "expected ',' or '}'" : "expected ',' or ']'"));
      }
      // A value.
      if (pos_ == s_.size()) return std::unexpected(at("unexpected end of input"));
      const char c = s_[pos_];
      if (c == '{' || c == '[') {
        ++pos_;
        const bool object = c == '{';
        Json* container = place(object ? Json::object() : Json::array());
        if (container == nullptr) return std::unexpected(std::move(error_));
        if (stack.size() >= kMaxDepth) return std::unexpected(at("nesting too deep"));
        stack.push_back({container, object, {}});
        skip_blank();
        if (pos_ < s_.size() && s_[pos_] == (object ? '}' : ']')) {
          ++pos_;
          stack.pop_back();
          next = Next::AfterValue;
        } else {
          next = object ? Next::Key : Next::Value;
        }
        continue;
      }
      Json scalar;
      if (!read_scalar(scalar)) return std::unexpected(std::move(error_));
      if (place(std::move(scalar)) == nullptr) return std::unexpected(std::move(error_));
      next = Next::AfterValue;
    }
  }

 private:
  static constexpr std::size_t kMaxDepth = domain::kMaxJsonDepth;
  // Deeper values are left to the stepwise reader, which needs no call stack for them.
  static constexpr int kMaxBuildDepth = 64;

  // The elements of the arrays being built, kept until each array's size is known so that its
  // storage is allocated once; reused between calls of a thread.
  static std::vector<Json>& elements() {
    static thread_local std::vector<Json> pending;
    return pending;
  }

  bool at_char(char c) const { return pos_ < s_.size() && s_[pos_] == c; }

  enum class After { More, End, Fault };
  // After a member or an element: a comma (and the blanks after it), or the container's end.
  After after_item(char close) {
    skip_blank();
    if (at_char(',')) {
      ++pos_;
      skip_blank();
      return After::More;
    }
    if (!at_char(close)) return After::Fault;
    ++pos_;
    return After::End;
  }

  bool build(Json& out, int depth) {
    if (pos_ == s_.size()) return false;
    switch (s_[pos_]) {
      case '{': return build_object(out, depth);
      case '[': return build_array(out, depth);
      default: return read_scalar(out);
    }
  }

  bool build_object(Json& out, int depth) {
    if (depth >= kMaxBuildDepth) return false;
    ++pos_;
    if (!out.is_object()) out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    skip_blank();
    if (at_char('}')) {
      ++pos_;
      return true;
    }
    std::string key;
    for (;;) {
      if (!at_char('"')) return false;
      ++pos_;
      // Stored objects come with their names in order, so the end is where a member goes but
      // for those that SQL appended, which the map places after a search.
      const std::size_t before = members.size();
      Json* value;
      if (std::string_view plain; plain_string(plain)) {
        value = &members
                     .emplace_hint(members.end(), std::piecewise_construct,
                                   std::forward_as_tuple(plain), std::forward_as_tuple())
                     ->second;
      } else {
        if (!read_string(key)) return false;
        value = &members.emplace_hint(members.end(), std::move(key), nullptr)->second;
      }
      if (members.size() == before) return false;  // a name given twice
      skip_blank();
      if (!at_char(':')) return false;
      ++pos_;
      skip_blank();
      if (!build(*value, depth + 1)) return false;
      const After after = after_item('}');
      if (after != After::More) return after == After::End;
    }
  }

  bool build_array(Json& out, int depth) {
    if (depth >= kMaxBuildDepth) return false;
    ++pos_;
    skip_blank();
    if (at_char(']')) {
      ++pos_;
      out = Json::array();
      return true;
    }
    auto& pending = elements();
    const std::size_t first = pending.size();
    for (;;) {
      if (pos_ == s_.size()) return false;
      if (s_[pos_] == '{' || s_[pos_] == '[') {
        // Built aside: a nested array's elements may move `pending` meanwhile.
        Json element;
        if (!build(element, depth + 1)) return false;
        pending.push_back(std::move(element));
      } else if (!read_scalar(pending.emplace_back())) {
        return false;
      }
      const After after = after_item(']');
      if (after == After::Fault) return false;
      if (after == After::End) break;
    }
    const auto begin = pending.begin() + static_cast<std::ptrdiff_t>(first);
    out = Json::array_t(std::make_move_iterator(begin), std::make_move_iterator(pending.end()));
    pending.erase(begin, pending.end());
    return true;
  }

  std::string at(std::string_view what) const {
    return "parse error at byte " + std::to_string(pos_) + ": " + std::string(what);
  }
  bool fail(std::string_view what) {
    if (error_.empty()) error_ = at(what);
    return false;
  }

  void skip_blank() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) {
      ++pos_;
    }
  }

  bool expect(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return fail(pos_ == s_.size() ? "unexpected end of input"
                                  : std::string("expected '") + c + "'");
  }

  bool literal(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return fail("invalid literal");
    pos_ += word.size();
    return true;
  }

  bool read_scalar(Json& out) {
    switch (s_[pos_]) {
      case '"': {
        ++pos_;
        std::string_view plain;
        if (plain_string(plain)) {
          out = plain;
          return true;
        }
        std::string text;
        if (!read_string(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': out = true; return literal("true");
      case 'f': out = false; return literal("false");
      case 'n': out = nullptr; return literal("null");
      default: return read_number(out);
    }
  }

  static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool read_hex4(std::uint32_t& out) {
    if (s_.size() - pos_ < 4) return fail("invalid \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = hex_digit(s_[pos_ + static_cast<std::size_t>(i)]);
      if (d < 0) return fail("invalid \\u escape");
      out = out * 16 + static_cast<std::uint32_t>(d);
    }
    pos_ += 4;
    return true;
  }

  // Moves to the next quote, backslash or control character (or the end).
  void skip_plain() {
    // Eight bytes at a time while none is one of them.
    while (s_.size() - pos_ >= 8) {
      std::uint64_t v;
      std::memcpy(&v, s_.data() + pos_, 8);
      constexpr std::uint64_t kOnes = 0x0101010101010101ull;
      constexpr std::uint64_t kHigh = 0x8080808080808080ull;
      const std::uint64_t quote = v ^ (kOnes * '"');
      const std::uint64_t backslash = v ^ (kOnes * '\\');
      const std::uint64_t special =
          (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) |
           ((v - kOnes * 0x20) & ~v)) &
          kHigh;
      if (special != 0) {
        // The lowest byte marked is a true match: a false one only ever follows a true one.
        if constexpr (std::endian::native == std::endian::little) {
          pos_ += static_cast<std::size_t>(std::countr_zero(special) / 8);
        }
        break;
      }
      pos_ += 8;
    }
    while (pos_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"' || c == '\\' || c < 0x20) break;
      ++pos_;
    }
  }

  // After the opening quote: a string without escapes, seen in place, leaving pos_ after its
  // closing quote; otherwise false, with pos_ unmoved.
  bool plain_string(std::string_view& out) {
    const std::size_t start = pos_;
    skip_plain();
    if (pos_ < s_.size() && s_[pos_] == '"') {
      out = s_.substr(start, pos_ - start);
      ++pos_;
      return true;
    }
    pos_ = start;
    return false;
  }

  // After the opening quote; leaves pos_ after the closing one.
  bool read_string(std::string& out) {
    out.clear();
    for (;;) {
      const std::size_t start = pos_;
      skip_plain();
      out.append(s_.data() + start, pos_ - start);
      if (pos_ == s_.size()) return fail("unterminated string");
      const char c = s_[pos_];
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c != '\\') return fail("control character in a string");
      ++pos_;
      if (pos_ == s_.size()) return fail("unterminated string");
      switch (s_[pos_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!read_hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (s_.substr(pos_, 2) != "\\u") return fail("high surrogate without its low half");
            pos_ += 2;
            if (!read_hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("high surrogate without its low half");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          domain::append_utf8(out, cp);
          break;
        }
        default: --pos_; return fail("invalid escape");
      }
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  bool read_number(Json& out) {
    const std::size_t start = pos_;
    const bool negative = s_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ == s_.size() || !digit(s_[pos_])) return fail("invalid number");
    if (s_[pos_] == '0') {
      ++pos_;
    } else {
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    bool real = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      real = true;
      ++pos_;
      if (pos_ == s_.size() || !digit(s_[pos_])) return fail("invalid number");
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      real = true;
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (pos_ == s_.size() || !digit(s_[pos_])) return fail("invalid number");
      while (pos_ < s_.size() && digit(s_[pos_])) ++pos_;
    }
    const std::string_view token = s_.substr(start, pos_ - start);
    if (!real) {
      // Whole numbers that fit stay integers, as the general reader keeps them.
      if (negative) {
        std::int64_t v;
        const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
        if (r.ec == std::errc{}) {
          out = v;
          return true;
        }
      } else {
        std::uint64_t v;
        const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
        if (r.ec == std::errc{}) {
          out = v;
          return true;
        }
      }
    }
    const double v = domain::parse_decimal_number(token);
    if (!std::isfinite(v)) return fail("number overflow");
    out = v;
    return true;
  }

  std::string_view s_;
  Duplicates duplicates_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::expected<void, std::string> parse_into(std::string_view text, Duplicates duplicates,
                                            domain::Json& out) {
  if (out.is_object()) {
    out.get_ref<Json::object_t&>().clear();
  } else {
    out = nullptr;
  }
  if (Reader(text, duplicates).build_document(out)) return {};
  auto v = Reader(text, duplicates).run();
  if (!v) return std::unexpected(std::move(v.error()));
  out = std::move(*v);
  return {};
}

std::expected<domain::Json, std::string> parse(std::string_view text, Duplicates duplicates) {
  Json out;
  if (auto r = parse_into(text, duplicates, out); !r) return std::unexpected(std::move(r.error()));
  return out;
}

std::expected<domain::Json, std::string> parse_stepwise(std::string_view text,
                                                        Duplicates duplicates) {
  return Reader(text, duplicates).run();
}

}  // namespace quillmark::storage::json_reader
