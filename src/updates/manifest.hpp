#pragma once
// The signed update manifest: a small JSON file next to its minisign signature, checked with the
// build's public key before a single member of it is read. The manifest address, the key and the
// download hosts are build settings passed in; none is built into this module.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/http_client.hpp"
#include "updates/update_error.hpp"
#include "updates/version.hpp"

namespace quillmark::updates {

struct Release {
  Version version;
  std::string url;
  std::string sha256;  // 64 lower-case hexadecimal digits
  std::uint64_t size = 0;
  std::string notes;  // at most 600 characters
  bool operator==(const Release&) const = default;
};

inline constexpr std::size_t kMaxManifestBytes = 65'536;
inline constexpr std::size_t kMaxSignatureBytes = 4'096;
inline constexpr std::uint64_t kMaxDownloadBytes = 419'430'400;
inline constexpr std::size_t kMaxNotes = 600;
// Redirects the manifest's and the download's fetches follow at most.
inline constexpr int kMaxRedirects = 5;

// Where the update feature may go: the build's settings, handed in whole.
struct Channel {
  std::string manifest_url;
  std::optional<std::string> key;  // a minisign public key, base64 form
  std::vector<std::string> download_hosts;
  std::string platform;
  // The only certificate authorities trusted for the update server and the download; empty
  // trusts the system's store. A build setting.
  std::string ca_file;
};

// One HTTP exchange (tests put a recording fake or a loopback server behind it).
using Fetch = std::function<std::expected<net::HttpResponse, std::string>(const net::HttpRequest&)>;

// The offered release when the manifest names a newer version with a complete entry for
// `platform`; none when up to date or when no entry is offered.
std::expected<std::optional<Release>, UpdateError> newer_release(
    std::string_view manifest, std::string_view running_version, std::string_view platform,
    std::span<const std::string> hosts);

// Fetches the manifest and its signature, verifies, and reads the release. With no key, sends
// nothing.
std::expected<std::optional<Release>, UpdateError> check(const Channel& channel,
                                                         std::string_view running_version,
                                                         const Fetch& fetch = net::http_perform);

}  // namespace quillmark::updates
