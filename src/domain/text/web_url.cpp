/*
 * Parses an absolute web address into its parts in normalized form and writes them back as text.
 * parse_web_url cleans the input and runs a state machine over its scalar values; each state
 * gathers characters in a buffer or a segment and moves the index back when the next state must
 * see the same character again. Hosts go through parse_host, which picks the IPv6, IPv4, domain or
 * opaque form. Parts are percent-encoded while they are stored, so href only joins them and must
 * not encode again. Any failure gives no result rather than a partly filled address.
 */
#include "domain/text/web_url.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <memory>

#include <unicode/uidna.h>

#include "domain/text/percent_decoding.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// Stands for the end of input. It lies above U+10FFFF, so no decoded character can equal it, and
// it is neither a digit nor a letter to the tests used below.
constexpr char32_t kEof = 0xFFFFFFFF;

bool ascii_alnum(char32_t c) { return ascii_alpha(c) || ascii_digit(c); }
char32_t ascii_lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

// Special schemes need separate rules: a backslash counts as a slash, and the host is a domain or
// an IP address. "file" is named on its own because it has no default port.
bool is_special(std::string_view scheme) {
  return scheme == "file" || default_port(scheme).has_value();
}

// ---- percent-encoding -------------------------------------------------------------------

enum class EncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo };

// Tells whether a character must be escaped in a given part. The query set is not an extension of
// the fragment set: it adds "#" but leaves the backtick alone. Path builds on query, and userinfo
// on path. "%" is in none of them, so escapes already in the input are kept and not encoded twice.
bool in_set(char32_t c, EncodeSet set) {
  if (c < 0x20 || c > 0x7E) return true;
  if (set == EncodeSet::C0Control) return false;
  const bool fragment = c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
  if (set == EncodeSet::Fragment) return fragment;
  const bool query = c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
  if (set == EncodeSet::Query) return query;
  if (set == EncodeSet::SpecialQuery) return query || c == '\'';
  const bool path = query || c == '?' || c == '`' || c == '{' || c == '}';
  if (set == EncodeSet::Path) return path;
  return path || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || c == '[' ||
         c == '\\' || c == ']' || c == '^' || c == '|';
}

void percent_encode(std::string& out, char32_t c, EncodeSet set) {
  if (!in_set(c, set)) {
    out.push_back(static_cast<char>(c));
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string bytes;
  // The escapes are those of the UTF-8 bytes, not of the code point: U+00E9 becomes "%C3%A9".
  append_utf8(bytes, c);
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    out.push_back('%');
    out.push_back(kHex[u >> 4]);
    out.push_back(kHex[u & 0xF]);
  }
}

std::string to_utf8(std::u32string_view s) {
  std::string out;
  for (const char32_t c : s) append_utf8(out, c);
  return out;
}

// ---- hosts ------------------------------------------------------------------------------

bool forbidden_host(char32_t c) {
  switch (c) {
    case 0x00:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|': return true;
    default: return false;
  }
}

// Tested on the host after percent-decoding and mapping, so a "%" still present then cannot belong
// to an escape and is refused.
bool forbidden_domain(char32_t c) { return forbidden_host(c) || c < 0x20 || c == '%' || c == 0x7F; }

using Ipv6 = std::array<std::uint16_t, 8>;

// Reads the text between the brackets into eight 16-bit pieces. `piece` is the next slot to fill,
// and `compress` is the slot just after the "::", set at most once. A dotted IPv4 tail fills the
// last two pieces that are read.
std::optional<Ipv6> parse_ipv6(std::u32string_view in) {
  Ipv6 address{};
  std::size_t piece = 0;
  std::optional<std::size_t> compress;
  std::size_t p = 0;
  auto at = [&](std::size_t i) { return i < in.size() ? in[i] : kEof; };
  if (at(p) == ':') {
    // A single leading ":" is refused; only "::" may open an address.
    if (at(p + 1) != ':') return std::nullopt;
    p += 2;
    compress = ++piece;
  }
  while (at(p) != kEof) {
    if (piece == 8) return std::nullopt;
    if (at(p) == ':') {
      if (compress) return std::nullopt;
      ++p;
      // The "::" takes up one slot for itself, so it always stands for at least one zero piece.
      compress = ++piece;
      continue;
    }
    unsigned value = 0;
    std::size_t length = 0;
    while (length < 4 && hex_digit_value(at(p)) >= 0) {
      value = value * 16 + static_cast<unsigned>(hex_digit_value(at(p)));
      ++p;
      ++length;
    }
    if (at(p) == '.') {
      if (length == 0) return std::nullopt;
      // The digits read so far were taken as hexadecimal but belong to a decimal number, so the
      // index returns to the first of them and they are read again.
      p -= length;
      // The IPv4 part needs two free pieces, so it can start at slot 6 at the latest.
      if (piece > 6) return std::nullopt;
      int numbers_seen = 0;
      while (at(p) != kEof) {
        int ipv4_piece = -1;
        if (numbers_seen > 0) {
          if (at(p) == '.' && numbers_seen < 4) {
            ++p;
          } else {
            return std::nullopt;
          }
        }
        if (!ascii_digit(at(p))) return std::nullopt;
        while (ascii_digit(at(p))) {
          const int number = static_cast<int>(at(p) - '0');
          if (ipv4_piece == -1) {
            ipv4_piece = number;
          } else if (ipv4_piece == 0) {
            // A second digit after a leading zero, as in "01", is refused, so no number can be
            // mistaken for octal.
            return std::nullopt;
          } else {
            ipv4_piece = ipv4_piece * 10 + number;
          }
          if (ipv4_piece > 255) return std::nullopt;
          ++p;
        }
        // Two numbers share one piece: "1.2" gives 1 * 0x100 + 2 = 0x0102, and the piece is
        // finished after the second and the fourth.
        address[piece] = static_cast<std::uint16_t>(address[piece] * 0x100 + ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    if (at(p) == ':') {
      ++p;
      if (at(p) == kEof) return std::nullopt;
    } else if (at(p) != kEof) {
      return std::nullopt;
    }
    address[piece++] = static_cast<std::uint16_t>(value);
  }
  if (compress) {
    // Moves the pieces read after the "::" to the end and leaves zeros in the gap. For "1::2" the
    // slots 0 and 2 are filled, `compress` is 2 and `piece` is 3, so a single swap takes the 2
    // from slot 2 to slot 7.
    std::size_t swaps = piece - *compress;
    piece = 7;
    while (piece != 0 && swaps > 0) {
      std::swap(address[piece], address[*compress + swaps - 1]);
      --piece;
      --swaps;
    }
  } else if (piece != 8) {
    // Without a "::" exactly eight pieces must have been given.
    return std::nullopt;
  }
  return address;
}

void append_number(std::string& out, std::uint64_t value, int base = 10) {
  // Room for the 20 decimal digits of the largest 64-bit value; to_chars writes no terminating
  // zero, so the end pointer sets the length.
  std::array<char, 24> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, base);
  out.append(buf.data(), r.ptr);
}

std::string serialize_ipv6(const Ipv6& address) {
  // The first longest run of two or more zero pieces is written as "::".
  std::optional<std::size_t> compress;
  // Starting at 1 leaves a lone zero piece uncompressed, and the strict comparison keeps the first
  // of two runs of equal length.
  std::size_t best = 1;
  for (std::size_t i = 0; i < 8;) {
    std::size_t j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    i = j == i ? i + 1 : j;
  }
  std::string out = "[";
  bool ignore0 = false;
  for (std::size_t i = 0; i < 8; ++i) {
    if (ignore0 && address[i] == 0) continue;
    ignore0 = false;
    if (compress == i) {
      // After an earlier piece one colon is already written, so one more completes the "::". The
      // address 1,0,0,0,0,0,0,2 becomes "[1::2]", and seven zeros with a final 1 become "[::1]".
      out += i == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    append_number(out, address[i], 16);
    if (i != 7) out.push_back(':');
  }
  out.push_back(']');
  return out;
}

// Larger than any limit the IPv4 code compares with, yet small enough that multiplying by 16 and
// adding a digit stays far inside 64 bits, however long the number is.
constexpr std::uint64_t kTooBig = (std::uint64_t{1} << 32) + 1;

// A dotted-address part: decimal, "0x" hex or leading-zero octal. Values past 2^32 saturate.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int radix = 10;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    radix = 16;
  } else if (s.size() >= 2 && s[0] == '0') {
    s.remove_prefix(1);
    radix = 8;
  }
  std::uint64_t value = 0;
  for (const char ch : s) {
    const int d = hex_digit_value(static_cast<unsigned char>(ch));
    if (d < 0 || d >= radix) return std::nullopt;
    value = std::min(kTooBig,
                     value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d));
  }
  return value;
}

// The result always has at least one part, so back() is valid for callers; the empty text gives
// one empty part, and a trailing dot gives an empty last one.
std::vector<std::string_view> split_dots(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t dot = s.find('.', from);
    parts.push_back(s.substr(from, dot == std::string_view::npos ? s.npos : dot - from));
    if (dot == std::string_view::npos) return parts;
    from = dot + 1;
  }
}

// Decides whether a host is to be read as IPv4, going by its last part alone and ignoring one
// trailing dot. A host chosen here must then parse as IPv4; it does not fall back to being a
// domain.
bool ends_in_number(std::string_view host) {
  auto parts = split_dots(host);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  const std::string_view last = parts.back();
  // "08" is no valid octal number but consists of digits, so it counts as a number here and
  // parse_ipv4 then refuses the host.
  if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) return true;
  return parse_ipv4_number(last).has_value();
}

std::optional<std::string> parse_ipv4(std::string_view host) {
  auto parts = split_dots(host);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (const auto part : parts) {
    const auto n = parse_ipv4_number(part);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    append_number(out, (address >> shift) & 0xFF);
    if (shift) out.push_back('.');
  }
  return out;
}

struct IdnaCloser {
  void operator()(UIDNA* idna) const { uidna_close(idna); }
};

const UIDNA* uts46() {
  // Opened on first use and kept for the life of the process; initialization of a local static is
  // thread-safe. A failed opening is kept as null, which callers have to test.
  static const std::unique_ptr<UIDNA, IdnaCloser> idna = [] {
    UErrorCode status = U_ZERO_ERROR;
    UIDNA* opened =
        uidna_openUTS46(UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ | UIDNA_NONTRANSITIONAL_TO_ASCII |
                            UIDNA_NONTRANSITIONAL_TO_UNICODE,
                        &status);
    return std::unique_ptr<UIDNA, IdnaCloser>(U_SUCCESS(status) ? opened : nullptr);
  }();
  return idna.get();
}

// UTS #46 ToASCII as browsers use it: hyphen placement and DNS lengths are not checked.
std::optional<std::string> domain_to_ascii(const std::string& domain) {
  // Percent-decoding the host may have produced bytes that are not UTF-8.
  if (!decode_utf8(domain)) return std::nullopt;
  bool ascii = true;
  for (const char ch : domain) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
  bool punycode = false;
  for (const auto label : split_dots(domain)) {
    // Setting bit 0x20 makes the comparison accept "XN--" as well. Such a label has to go through
    // ICU even though it is ASCII, since its encoded content must be checked.
    punycode = punycode || (label.size() >= 4 && (label[0] | 0x20) == 'x' &&
                            (label[1] | 0x20) == 'n' && label[2] == '-' && label[3] == '-');
  }
  if (ascii && !punycode) {
    std::string out = domain;
    for (char& ch : out) ch = static_cast<char>(ascii_lower(static_cast<unsigned char>(ch)));
    return out;
  }
  const UIDNA* idna = uts46();
  if (!idna) return std::nullopt;
  std::string out(domain.size() * 4 + 64, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    const int32_t n =
        uidna_nameToASCII_UTF8(idna, domain.data(), static_cast<int32_t>(domain.size()), out.data(),
                               static_cast<int32_t>(out.size()), &info, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      // ICU has returned the length it needs; the second attempt uses exactly that.
      out.assign(static_cast<std::size_t>(n), '\0');
      continue;
    }
    constexpr std::uint32_t kIgnored =
        UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG | UIDNA_ERROR_DOMAIN_NAME_TOO_LONG |
        UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN | UIDNA_ERROR_HYPHEN_3_4;
    if (U_FAILURE(status) || (info.errors & ~kIgnored) != 0) return std::nullopt;
    out.resize(static_cast<std::size_t>(n));
    // The mapping can remove characters altogether, so a host that was not empty may end up so.
    if (out.empty()) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> parse_opaque_host(std::u32string_view in) {
  std::string out;
  for (const char32_t c : in) {
    if (forbidden_host(c)) return std::nullopt;
    percent_encode(out, c, EncodeSet::C0Control);
  }
  return out;
}

// A "[" means IPv6 for every scheme. Otherwise a scheme that is not special keeps its host as
// typed, apart from escapes, while a special one has it decoded, mapped to ASCII and tested.
// Decoding comes before the test, so "a%2Fb" is refused because of its slash. The IPv4 check is
// last, since mapping can turn other digit forms into ASCII ones.
std::optional<std::string> parse_host(std::u32string_view in, bool special) {
  if (!in.empty() && in.front() == '[') {
    if (in.back() != ']') return std::nullopt;
    const auto address = parse_ipv6(in.substr(1, in.size() - 2));
    if (!address) return std::nullopt;
    return serialize_ipv6(*address);
  }
  if (!special) return parse_opaque_host(in);
  auto ascii = domain_to_ascii(percent_decode(to_utf8(in)));
  if (!ascii) return std::nullopt;
  for (const char ch : *ascii) {
    if (forbidden_domain(static_cast<unsigned char>(ch))) return std::nullopt;
  }
  if (ends_in_number(*ascii)) return parse_ipv4(*ascii);
  return ascii;
}

// ---- paths ------------------------------------------------------------------------------

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(static_cast<unsigned char>(a[i])) !=
        ascii_lower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A dot may also be written as "%2e" in either case, and counts the same when the path is
// resolved.
bool single_dot(std::string_view s) { return s == "." || iequals(s, "%2e"); }
bool double_dot(std::string_view s) {
  return s == ".." || iequals(s, ".%2e") || iequals(s, "%2e.") || iequals(s, "%2e%2e");
}
bool windows_drive_letter(std::string_view s) {
  return s.size() == 2 && ascii_alpha(s[0]) && (s[1] == ':' || s[1] == '|');
}

void shorten_path(WebUrl& url) {
  if (url.scheme == "file" && url.path.size() == 1 && url.path[0].size() == 2 &&
      ascii_alpha(url.path[0][0]) && url.path[0][1] == ':') {
    return;
  }
  if (!url.path.empty()) url.path.pop_back();
}

enum class State {
  SchemeStart,
  Scheme,
  SpecialAuthoritySlashes,
  PathOrAuthority,
  SpecialAuthorityIgnoreSlashes,
  Authority,
  Host,
  Port,
  File,
  FileSlash,
  FileHost,
  PathStart,
  Path,
  OpaquePath,
  Query,
  Fragment
};

}  // namespace

std::string WebUrl::href() const {
  std::string out = scheme + ":";
  if (host) {
    out += "//";
    // Either part is enough for the "@": a password without a user name is written as ":secret@".
    if (!username.empty() || !password.empty()) {
      out += username;
      if (!password.empty()) out += ":" + password;
      out.push_back('@');
    }
    out += *host;
    if (port) {
      out.push_back(':');
      append_number(out, *port);
    }
  }
  if (opaque_path) {
    out += *opaque_path;
  } else {
    // Without a host, a path whose first segment is empty would start with "//" and be read back
    // as an authority. The "/." in front prevents that, and the parser drops it again: "a:/.//b"
    // survives the round trip.
    if (!host && path.size() > 1 && path[0].empty()) out += "/.";
    for (const auto& segment : path) out += "/" + segment;
  }
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

// White space and control characters are trimmed from both ends, then tabs and line breaks are
// removed everywhere, even inside a host or scheme. Only after that does the state machine run, so
// no state has to deal with them.
std::optional<WebUrl> parse_web_url(std::string_view text) {
  const auto decoded = decode_utf8(text);
  if (!decoded) return std::nullopt;
  std::size_t begin = 0;
  std::size_t end = decoded->size();
  while (begin < end && (*decoded)[begin] <= 0x20) ++begin;
  while (end > begin && (*decoded)[end - 1] <= 0x20) --end;
  std::u32string in;
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t c = (*decoded)[i];
    if (c != '\t' && c != '\n' && c != '\r') in.push_back(c);
  }

  WebUrl url;
  State state = State::SchemeStart;
  std::u32string buffer;
  std::string segment;  // the path segment being built, already percent-encoded
  bool special = false;
  bool at_sign_seen = false;
  bool inside_brackets = false;
  bool password_token_seen = false;
  const auto n = static_cast<std::ptrdiff_t>(in.size());
  auto at = [&](std::ptrdiff_t i) {
    return i >= 0 && i < n ? in[static_cast<std::size_t>(i)] : kEof;
  };

  // The loop runs once more at p == n with kEof, which lets the current state store what it has
  // gathered. A state that passes a character on lowers p, and the loop's increment returns to it;
  // at the end this also keeps p below n, so the next state gets its turn with kEof.
  for (std::ptrdiff_t p = 0;; ++p) {
    const char32_t c = at(p);
    const bool slash = c == '/' || (special && c == '\\');
    const bool authority_end = c == kEof || slash || c == '?' || c == '#';
    switch (state) {
      case State::SchemeStart:
        if (!ascii_alpha(c)) return std::nullopt;
        buffer.push_back(ascii_lower(c));
        state = State::Scheme;
        break;
      case State::Scheme:
        if (ascii_alnum(c) || c == '+' || c == '-' || c == '.') {
          buffer.push_back(ascii_lower(c));
        } else if (c == ':') {
          url.scheme = to_utf8(buffer);
          buffer.clear();
          special = is_special(url.scheme);
          if (url.scheme == "file") {
            state = State::File;
          } else if (special) {
            state = State::SpecialAuthoritySlashes;
          } else if (at(p + 1) == '/') {
            state = State::PathOrAuthority;
            // Skips the slash just looked at, so PathOrAuthority starts with the character after
            // it.
            ++p;
          } else {
            // No slash follows the scheme, as in "mailto:x": the rest is one opaque string,
            // without segments or resolving of dots.
            url.opaque_path = "";
            state = State::OpaquePath;
          }
        } else {
          return std::nullopt;  // no scheme, and there is no base URL to resolve against
        }
        break;
      case State::SpecialAuthoritySlashes:
        state = State::SpecialAuthorityIgnoreSlashes;
        if (c == '/' && at(p + 1) == '/') {
          ++p;
        } else {
          --p;
        }
        break;
      case State::PathOrAuthority:
        if (c == '/') {
          state = State::Authority;
        } else {
          state = State::Path;
          --p;
        }
        break;
      case State::SpecialAuthorityIgnoreSlashes:
        if (c != '/' && c != '\\') {
          state = State::Authority;
          --p;
        }
        break;
      case State::Authority:
        if (c == '@') {
          // An earlier "@" turns out to belong to the user information, so it is added in escaped
          // form: "a@b@host" gives the user name "a%40b".
          if (at_sign_seen) buffer.insert(0, U"%40");
          at_sign_seen = true;
          for (const char32_t b : buffer) {
            // Only the first ":" separates the name from the password; later ones are encoded into
            // the password.
            if (b == ':' && !password_token_seen) {
              password_token_seen = true;
              continue;
            }
            percent_encode(password_token_seen ? url.password : url.username, b,
                           EncodeSet::Userinfo);
          }
          buffer.clear();
        } else if (authority_end) {
          if (at_sign_seen && buffer.empty()) return std::nullopt;
          p -= static_cast<std::ptrdiff_t>(buffer.size()) + 1;
          buffer.clear();
          state = State::Host;
        } else {
          buffer.push_back(c);
        }
        break;
      case State::Host:
        if (c == ':' && !inside_brackets) {
          if (buffer.empty()) return std::nullopt;
          url.host = parse_host(buffer, special);
          if (!url.host) return std::nullopt;
          buffer.clear();
          state = State::Port;
        } else if (authority_end) {
          --p;
          if (special && buffer.empty()) return std::nullopt;
          url.host = parse_host(buffer, special);
          if (!url.host) return std::nullopt;
          buffer.clear();
          state = State::PathStart;
        } else {
          // Colons inside brackets belong to an IPv6 address and must not start the port.
          if (c == '[') inside_brackets = true;
          if (c == ']') inside_brackets = false;
          buffer.push_back(c);
        }
        break;
      case State::Port:
        if (ascii_digit(c)) {
          buffer.push_back(c);
        } else if (authority_end) {
          if (!buffer.empty()) {
            std::uint32_t port = 0;
            for (const char32_t d : buffer) {
              // Capping at 70000 prevents overflow for long digit strings and still leaves the
              // value above 65535, so it is refused below. Leading zeros do no harm.
              port = std::min<std::uint32_t>(70000, port * 10 + (d - '0'));
            }
            if (port > 65535) return std::nullopt;
            if (default_port(url.scheme) != port) url.port = static_cast<std::uint16_t>(port);
            buffer.clear();
          }
          state = State::PathStart;
          --p;
        } else {
          return std::nullopt;
        }
        break;
      case State::File:
        url.host = "";
        if (c == '/' || c == '\\') {
          state = State::FileSlash;
        } else {
          state = State::Path;
          --p;
        }
        break;
      case State::FileSlash:
        if (c == '/' || c == '\\') {
          state = State::FileHost;
        } else {
          state = State::Path;
          --p;
        }
        break;
      case State::FileHost:
        if (c == kEof || c == '/' || c == '\\' || c == '?' || c == '#') {
          --p;
          const std::string typed = to_utf8(buffer);
          if (windows_drive_letter(typed)) {
            segment = typed;  // a drive letter, not a host: it starts the path
            buffer.clear();
            state = State::Path;
          } else {
            if (!buffer.empty()) {
              url.host = parse_host(buffer, true);
              if (!url.host) return std::nullopt;
              // "localhost" in a "file" address means the same as no host and is stored that way.
              if (*url.host == "localhost") url.host = "";
            }
            buffer.clear();
            state = State::PathStart;
          }
        } else {
          buffer.push_back(c);
        }
        break;
      case State::PathStart:
        if (special) {
          state = State::Path;
          if (c != '/' && c != '\\') --p;
        } else if (c == '?') {
          url.query = "";
          state = State::Query;
        } else if (c == '#') {
          url.fragment = "";
          state = State::Fragment;
        } else if (c != kEof) {
          state = State::Path;
          if (c != '/') --p;
        }
        break;
      case State::Path:
        if (c == kEof || slash || c == '?' || c == '#') {
          if (double_dot(segment)) {
            shorten_path(url);
            // A final ".." or "." still names a directory, so an empty segment is added to keep
            // the trailing slash: "/a/b/.." becomes "/a/". When a slash follows, the next segment
            // takes that place.
            if (!slash) url.path.emplace_back();
          } else if (single_dot(segment) && !slash) {
            url.path.emplace_back();
          } else if (!single_dot(segment)) {
            if (url.scheme == "file" && url.path.empty() && windows_drive_letter(segment)) {
              // "C|" is an old way to write a drive and is stored as "C:", the only form
              // shorten_path recognizes.
              segment[1] = ':';
            }
            url.path.push_back(segment);
          }
          segment.clear();
          if (c == '?') {
            url.query = "";
            state = State::Query;
          } else if (c == '#') {
            url.fragment = "";
            state = State::Fragment;
          }
        } else {
          percent_encode(segment, c, EncodeSet::Path);
        }
        break;
      case State::OpaquePath:
        if (c == '?') {
          url.query = "";
          state = State::Query;
        } else if (c == '#') {
          url.fragment = "";
          state = State::Fragment;
        } else if (c != kEof) {
          percent_encode(*url.opaque_path, c, EncodeSet::C0Control);
        }
        break;
      case State::Query:
        if (c == '#') {
          url.fragment = "";
          state = State::Fragment;
        } else if (c != kEof) {
          // Special schemes also escape the apostrophe in a query.
          percent_encode(*url.query, c, special ? EncodeSet::SpecialQuery : EncodeSet::Query);
        }
        break;
      case State::Fragment:
        if (c != kEof) percent_encode(*url.fragment, c, EncodeSet::Fragment);
        break;
    }
    if (p >= n) break;
  }
  return url;
}

}  // namespace quillmark::domain
