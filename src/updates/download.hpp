#pragma once
// The signed update channel: a small JSON manifest next to its minisign signature, checked with
// the build's public key before a single member of it is read, and the offered file, streamed to
// disk with a running size check and a SHA-256 that must both match the manifest before the file
// gets its final name. The manifest address, the key and the download hosts are build settings
// passed in; none is built into this module.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/http_client.hpp"
#include "net/http_stream.hpp"

namespace quillmark::sync::update {

// A semantic version as written: major.minor.patch[-pre-release][+build].
struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;
  std::vector<std::string> build;
  std::string text;  // as it was written
  bool operator==(const Version&) const = default;
};

// Nothing unless `text` is a full semantic version (no leading "v", no white space).
std::optional<Version> parse_version(std::string_view text);
// SemVer 2.0.0 precedence, then the build metadata as the last tie-break (none lowest).
int compare_versions(const Version& a, const Version& b);

struct Release {
  Version version;
  std::string url;
  std::string sha256;  // 64 lower-case hexadecimal digits
  std::uint64_t size = 0;
  std::string notes;  // at most 600 characters
  bool operator==(const Release&) const = default;
};

struct NotConfigured {
  bool operator==(const NotConfigured&) const = default;
};
struct Unreachable {
  std::string detail;
  bool operator==(const Unreachable&) const = default;
};
struct BadSignature {
  bool operator==(const BadSignature&) const = default;
};
struct Unreadable {
  std::string detail;
  bool operator==(const Unreadable&) const = default;
};
struct Mismatch {
  bool operator==(const Mismatch&) const = default;
};
struct Save {
  std::string detail;
  bool operator==(const Save&) const = default;
};

struct UpdateError {
  std::variant<NotConfigured, Unreachable, BadSignature, Unreadable, Mismatch, Save> kind;
  bool operator==(const UpdateError&) const = default;
  // The sentence part the user sees inside the update messages.
  std::string display() const;
};

inline constexpr std::size_t kMaxManifestBytes = 65'536;
inline constexpr std::size_t kMaxSignatureBytes = 4'096;
inline constexpr std::uint64_t kMaxDownloadBytes = 419'430'400;
inline constexpr std::size_t kMaxNotes = 600;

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
// One streamed GET.
using StreamFetch = std::function<std::expected<net::StreamReply, std::string>(
    const net::HttpRequest&, const net::ChunkSink&)>;

// Whether a download may be fetched from `address`: https, and a host that is one of `hosts`
// exactly (no subdomain, no IP address).
bool allowed_download(std::string_view address, std::span<const std::string> hosts);

// Checks the minisign signature of `manifest` with `key`: pre-hashed kind only, matching key id,
// and the global signature over the trusted comment too.
std::expected<void, UpdateError> verify(std::string_view manifest, std::string_view signature,
                                        std::string_view key);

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

// The file name a download is saved under: the address's last path segment with only
// [A-Za-z0-9._-] kept, or "QuillMark-{version}".
std::string file_name(std::string_view address, const Version& version);
// The name the download has until it is verified: the extension replaced by "part".
std::filesystem::path partial_path(const std::filesystem::path& final_path);

// Streams the release into `folder` (a private per-user directory, made 0700 when missing; the
// file is 0600) and returns the verified file's path. Any failure after the partial file was
// made deletes it.
std::expected<std::filesystem::path, UpdateError> download(
    const Release& release, const std::filesystem::path& folder, std::span<const std::string> hosts,
    const StreamFetch& fetch = net::http_stream, const std::string& ca_file = {});

}  // namespace quillmark::sync::update
