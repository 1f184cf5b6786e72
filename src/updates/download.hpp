#pragma once
// The offered file, streamed to disk with a running size check and a SHA-256 that must both
// match the manifest before the file gets its final name.

#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "net/http_stream.hpp"
#include "updates/manifest.hpp"
#include "updates/update_error.hpp"

namespace quillmark::updates {

// One streamed GET.
using StreamFetch = std::function<std::expected<net::StreamReply, std::string>(
    const net::HttpRequest&, const net::ChunkSink&)>;

// Streams the release into `folder` (a private per-user directory, made 0700 when missing; the
// file is 0600) and returns the verified file's path. Any failure after the partial file was
// made deletes it.
std::expected<std::filesystem::path, UpdateError> download(
    const Release& release, const std::filesystem::path& folder, std::span<const std::string> hosts,
    const StreamFetch& fetch = net::http_stream, const std::string& ca_file = {});

}  // namespace quillmark::updates
