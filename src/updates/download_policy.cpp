/*
 * Decides whether an address may be downloaded from and turns it into local file names. The final
 * name comes from the address and the partial name from the final one, so both lie in the same
 * folder and the closing rename stays inside it.
 */
#include "updates/download_policy.hpp"

#include <algorithm>

#include "net/web_address.hpp"

namespace quillmark::updates {

// An empty `hosts` list refuses every address, and an empty host is refused even if the list held
// an empty string.
bool allowed_download(std::string_view address, std::span<const std::string> hosts) {
  const auto parts = net::parse_web_address(address);
  if (!parts || parts->scheme != "https" || parts->host.empty()) return false;
  return std::ranges::find(hosts, parts->host) != hosts.end();
}

std::string file_name(std::string_view address, const Version& version) {
  std::string kept;
  if (const auto parts = net::parse_web_address(address)) {
    // The path as written: after the authority, before any query or fragment.
    std::string_view rest = address.substr(address.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
      const std::string_view path = rest.substr(slash);
      for (const char c : path.substr(path.rfind('/') + 1)) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_') {
          kept += c;
        }
      }
    }
  }
  // An address ending in a slash leaves nothing. A leading dot is refused as well, which rules out
  // "..", "." and hidden files.
  if (kept.empty() || kept.front() == '.') return "QuillMark-" + version.text;
  return kept;
}

// Only the part after the last dot is replaced: "app.tar.gz" becomes "app.tar.part", and the
// fallback "QuillMark-1.2.3" becomes "QuillMark-1.2.part".
std::filesystem::path partial_path(const std::filesystem::path& final_path) {
  const std::string name = final_path.filename().string();
  const auto dot = name.rfind('.');
  const std::string partial =
      dot == std::string::npos ? name + ".part" : name.substr(0, dot) + ".part";
  return final_path.parent_path() / partial;
}

}  // namespace quillmark::updates
