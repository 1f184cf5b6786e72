#include "integrations/link_opener.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"

#include "integrations/text_rules.hpp"

#include <sys/stat.h>

namespace quillmark::integrations {
namespace {

const std::string kRefused = "only web addresses and files QuillMark saved can be opened";

std::expected<OpenTarget, std::string> check_file(std::string_view path) {
  const std::string owned(path);
  struct stat info {};
  if (::lstat(owned.c_str(), &info) != 0)
    return std::unexpected(std::string("the file does not exist"));
  if (!S_ISREG(info.st_mode)) return std::unexpected(kRefused);
  // Executables and desktop entries would run something rather than show a document.
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return std::unexpected(kRefused);
  if (domain::ascii_lower(owned).ends_with(".desktop")) return std::unexpected(kRefused);
  return OpenTarget{OpenTarget::Kind::File, owned};
}

}  // namespace

std::expected<OpenTarget, std::string> check_openable(std::string_view address) {
  if (address.empty() || address.front() == '-' || !domain::is_valid_utf8(address))
    return std::unexpected(kRefused);
  for (std::size_t at = 0; at < address.size();) {
    const auto c = domain::next_char(address, at);
    if (is_control_character(c.code_point)) return std::unexpected(kRefused);
    at += c.size;
  }
  if (address.front() == '/') return check_file(address);
  // The browser opens it, so it is read the way browsers read addresses.
  const auto url = domain::parse_web_url(address);
  if (!url || (url->scheme != "http" && url->scheme != "https") || !url->host ||
      url->host->empty()) {
    return std::unexpected(kRefused);
  }
  return OpenTarget{OpenTarget::Kind::Web, std::string(address)};
}

std::expected<void, std::string> RecordingLinkOpener::open(std::string_view address) {
  auto target = check_openable(address);
  if (!target) return std::unexpected(target.error());
  std::lock_guard lock(mutex_);
  opened_.push_back(std::move(*target));
  return {};
}

std::expected<int, std::string> RecordingLinkOpener::run(std::string_view address) {
  if (auto opened = open(address); !opened) return std::unexpected(opened.error());
  return 0;
}

std::vector<OpenTarget> RecordingLinkOpener::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace quillmark::integrations
