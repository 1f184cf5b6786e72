#include "integrations/link_opener.hpp"
#include "domain/text/percent_decoding.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/text/web_url.hpp"

#include "integrations/text_rules.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

namespace quillmark::integrations {
namespace {

const std::string kRefused = "only web and mail addresses and files QuillMark saved can be opened";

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

constexpr std::string_view kMailScheme = "mailto:";

// A mail address opens the mail program on a message to write. Only the fields that address
// and word the message pass: some mail programs read an "attach" field as a file of the
// student's to attach, and the student may send it without seeing it.
std::expected<OpenTarget, std::string> check_mail(std::string_view address) {
  constexpr std::string_view kFields[] = {"to", "cc", "bcc", "subject", "body"};
  const std::string_view rest = address.substr(kMailScheme.size());
  const auto query_at = rest.find('?');
  const std::string_view to = rest.substr(0, query_at);
  std::string_view query = query_at == std::string_view::npos ? "" : rest.substr(query_at + 1);
  if (to.empty() && query.empty()) return std::unexpected(kRefused);
  while (!query.empty()) {
    const auto end = query.find('&');
    const std::string_view field = query.substr(0, end);
    query = end == std::string_view::npos ? "" : query.substr(end + 1);
    if (field.empty()) continue;
    const std::string name =
        domain::ascii_lower(domain::percent_decode(field.substr(0, field.find('='))));
    if (std::ranges::find(kFields, name) == std::end(kFields)) return std::unexpected(kRefused);
  }
  return OpenTarget{OpenTarget::Kind::Mail, std::string(address)};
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
  if (domain::ascii_lower(address.substr(0, kMailScheme.size())) == kMailScheme)
    return check_mail(address);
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
