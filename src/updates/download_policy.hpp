#pragma once
// Where an update download may come from and the names it is saved under.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "updates/version.hpp"

namespace quillmark::updates {

// Whether a download may be fetched from `address`: https, and a host that is one of `hosts`
// exactly (no subdomain, no IP address).
bool allowed_download(std::string_view address, std::span<const std::string> hosts);

// The file name a download is saved under: the address's last path segment with only
// [A-Za-z0-9._-] kept, or "QuillMark-{version}".
std::string file_name(std::string_view address, const Version& version);
// The name the download has until it is verified: the extension replaced by "part".
std::filesystem::path partial_path(const std::filesystem::path& final_path);

}  // namespace quillmark::updates
