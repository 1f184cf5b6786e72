/*
 * Checks a minisign signature over the manifest. `verify` decodes the key, has `parse_signature`
 * split the signature text into fixed-size fields, compares algorithm and key id, and then makes
 * two Ed25519 checks with the same public key: one over a hash of the manifest, one over the first
 * signature joined with the trusted comment. Both must pass. A malformed key is reported as
 * NotConfigured, other failures as BadSignature.
 */
#include "updates/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/text/base64.hpp"

namespace quillmark::updates {
namespace {

std::optional<std::vector<std::uint8_t>> base64(std::string_view text) {
  const auto bytes = domain::decode_base64(text);
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Takes LF and CRLF endings alike: "a\r\nb\n" gives "a" and "b", with no empty line after the last
// newline. The views point into `text`, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without this stop, `nl + 1` would wrap to 0 on a last line with no newline, and the loop
    // would never end.
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

// The decoded form of the signature text. Line two holds algorithm, key id and signature in a row;
// line four holds only the global signature.
struct SignatureFile {
  std::array<std::uint8_t, 2> algorithm{};
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, crypto_sign_BYTES> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, crypto_sign_BYTES> global_signature{};
};

std::optional<SignatureFile> parse_signature(std::string_view text) {
  constexpr std::string_view kUntrusted = "untrusted comment: ";
  constexpr std::string_view kTrusted = "trusted comment: ";
  const auto lines = lines_of(text);
  if (lines.size() < 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) {
    return std::nullopt;
  }
  // Blank lines may follow the fourth, but any other text there makes the whole signature
  // malformed.
  for (std::size_t i = 4; i < lines.size(); ++i) {
    if (!trim(lines[i]).empty()) return std::nullopt;
  }
  const auto sig = base64(trim(lines[1]));
  const auto global = base64(trim(lines[3]));
  // The exact lengths, 2 + 8 + 64 = 74 bytes and 64 bytes, are what keep the fixed-offset copies
  // below inside the buffers.
  if (!sig || sig->size() != 2 + 8 + crypto_sign_BYTES || !global ||
      global->size() != crypto_sign_BYTES) {
    return std::nullopt;
  }
  SignatureFile file;
  std::copy_n(sig->begin(), 2, file.algorithm.begin());
  std::copy_n(sig->begin() + 2, 8, file.key_id.begin());
  std::copy_n(sig->begin() + 10, crypto_sign_BYTES, file.signature.begin());
  // Kept untrimmed, because the global signature covers these exact bytes; a trailing space
  // belongs to the comment.
  file.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  std::copy_n(global->begin(), crypto_sign_BYTES, file.global_signature.begin());
  return file;
}

}  // namespace

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  // Text of white space alone must leave here, as `substr` throws when it starts at npos.
  // Otherwise, for "  ab " the ends are 2 and 3, and 3 - 2 + 1 keeps two characters.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

std::expected<void, UpdateError> verify(std::string_view manifest, std::string_view signature,
                                        std::string_view key) {
  // A negative result means the library couldn't start; a repeated call returns 1 and goes on.
  if (sodium_init() < 0) return std::unexpected(UpdateError{BadSignature{}});
  const auto key_bytes = base64(trim(key));
  // A key is 2 + 8 + 32 = 42 bytes. The length is tested first, so the two letters can be read and
  // the pointers at 2 and 10 stay within the data.
  if (!key_bytes || key_bytes->size() != 2 + 8 + crypto_sign_PUBLICKEYBYTES ||
      (*key_bytes)[0] != 'E' || (*key_bytes)[1] != 'd') {
    return std::unexpected(UpdateError{NotConfigured{}});
  }
  const auto file = parse_signature(signature);
  if (!file) return std::unexpected(UpdateError{BadSignature{}});
  const std::uint8_t* key_id = key_bytes->data() + 2;
  const std::uint8_t* public_key = key_bytes->data() + 10;
  // Only the pre-hashed kind: the legacy one ("Ed") signs the raw bytes.
  if (file->algorithm[0] != 'E' || file->algorithm[1] != 'D' ||
      !std::equal(file->key_id.begin(), file->key_id.end(), key_id)) {
    return std::unexpected(UpdateError{BadSignature{}});
  }
  // The signature covers this 64-byte BLAKE2b hash, not the manifest itself. The output length
  // enters into BLAKE2b's result, so a shorter digest would never verify.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size(),
                     nullptr, 0);
  if (crypto_sign_verify_detached(file->signature.data(), digest.data(), digest.size(),
                                  public_key) != 0) {
    return std::unexpected(UpdateError{BadSignature{}});
  }
  // Order matters: the 64 signature bytes first, then the comment. Joining them ties the comment
  // to this one signature, so it can't be moved to another.
  std::vector<std::uint8_t> global(file->signature.begin(), file->signature.end());
  global.insert(global.end(), file->trusted_comment.begin(), file->trusted_comment.end());
  if (crypto_sign_verify_detached(file->global_signature.data(), global.data(), global.size(),
                                  public_key) != 0) {
    return std::unexpected(UpdateError{BadSignature{}});
  }
  return {};
}

}  // namespace quillmark::updates
