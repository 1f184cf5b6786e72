/*
 * Builds the archive in one pass over the entries, growing two strings side by side: local headers
 * with their data, and the central directory records that point back to them. The directory is
 * then appended with the closing record that says where it starts. Sizes are checked before they
 * are narrowed, so a failure returns an error string and no partial archive.
 */
#include "domain/notes/zip_store.hpp"

#include <array>
#include <limits>

namespace quillmark::domain::notes {

namespace {

constexpr std::uint16_t kVersion = 20;
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01: no clock in the domain

// Each entry is the result of eight shift steps on one byte value, which lets crc32 take input a
// byte at a time.
std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Low byte first, as ZIP requires: put32 of 0x04034b50 gives the bytes 50 4b 03 04.
void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFFU);
  out += static_cast<char>((v >> 8) & 0xFFU);
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFFU));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool fits32(std::size_t n) { return n <= std::numeric_limits<std::uint32_t>::max(); }

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = crc_table();
  // Starting from all ones and inverting at the end makes leading zero bytes count; empty input
  // gives 0.
  std::uint32_t c = 0xFFFFFFFFU;
  for (const char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xFFU] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

std::expected<std::string, std::string> zip_stored(
    const std::vector<std::pair<std::string, std::string>>& entries) {
  if (entries.size() > std::numeric_limits<std::uint16_t>::max())
    return std::unexpected("too many entries for a ZIP archive");
  std::string out;
  std::string directory;
  for (const auto& [name, data] : entries) {
    // These checks must precede the casts below, which would otherwise silently drop high bits.
    // The size of out matters because it becomes this entry's offset.
    if (name.size() > std::numeric_limits<std::uint16_t>::max() || !fits32(data.size()) ||
        !fits32(out.size()))
      return std::unexpected("an entry is too large for a ZIP archive");
    const std::uint32_t crc = crc32(data);
    const auto size = static_cast<std::uint32_t>(data.size());
    const auto name_len = static_cast<std::uint16_t>(name.size());
    // Taken before the header is written, since the directory must point at the header, not the
    // data.
    const auto offset = static_cast<std::uint32_t>(out.size());

    put32(out, 0x04034b50U);
    put16(out, kVersion);
    put16(out, 0);  // flags
    put16(out, 0);  // stored
    put16(out, 0);  // time
    put16(out, kDosDate);
    put32(out, crc);
    // Compressed and uncompressed size are equal because the data is stored as is.
    put32(out, size);
    put32(out, size);
    put16(out, name_len);
    put16(out, 0);
    out += name;
    out += data;

    put32(directory, 0x02014b50U);
    put16(directory, kVersion);
    put16(directory, kVersion);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, kDosDate);
    put32(directory, crc);
    put32(directory, size);
    put32(directory, size);
    put16(directory, name_len);
    put16(directory, 0);  // extra
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory += name;
  }
  // The last entry may have pushed out past the limit after its own check.
  if (!fits32(out.size()) || !fits32(directory.size()))
    return std::unexpected("the archive is too large for a ZIP archive");
  // Must be read before the directory is appended.
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out += directory;
  const auto count = static_cast<std::uint16_t>(entries.size());
  put32(out, 0x06054b50U);
  put16(out, 0);
  put16(out, 0);
  put16(out, count);
  put16(out, count);
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directory_offset);
  put16(out, 0);
  return out;
}

}  // namespace quillmark::domain::notes
