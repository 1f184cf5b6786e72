#include "sync/update.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "domain/core/json_limits.hpp"
#include "domain/text/base64.hpp"
#include "domain/text/unicode_text.hpp"
#include "net/web_address.hpp"

namespace quillmark::sync::update {
namespace {

constexpr std::chrono::milliseconds kCheckTimeout{20'000};
constexpr std::chrono::milliseconds kDownloadTimeout{900'000};
constexpr int kMaxRedirects = 5;

UpdateError unreadable(std::string detail) { return {Unreadable{std::move(detail)}}; }

bool is_ident_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
bool all_digits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> split_dots(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    parts.emplace_back(text.substr(start, dot == std::string_view::npos ? text.npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

std::optional<std::uint64_t> core_number(std::string_view s) {
  if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Numeric identifiers by value (any length), below alphanumeric ones; those in ASCII order.
int compare_identifier(std::string_view a, std::string_view b) {
  const bool an = all_digits(a);
  const bool bn = all_digits(b);
  if (an && bn) {
    const auto strip = [](std::string_view s) {
      const auto first = s.find_first_not_of('0');
      return first == std::string_view::npos ? std::string_view{} : s.substr(first);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  } else if (an != bn) {
    return an ? -1 : 1;
  }
  const int c = a.compare(b);
  return (c > 0) - (c < 0);
}

int compare_lists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (const int c = compare_identifier(a[i], b[i]); c != 0) return c;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::optional<std::vector<std::uint8_t>> base64(std::string_view text) {
  const auto bytes = domain::decode_base64(text);
  if (!bytes) return std::nullopt;
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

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
  for (std::size_t i = 4; i < lines.size(); ++i) {
    if (!trim(lines[i]).empty()) return std::nullopt;
  }
  const auto sig = base64(trim(lines[1]));
  const auto global = base64(trim(lines[3]));
  if (!sig || sig->size() != 2 + 8 + crypto_sign_BYTES || !global ||
      global->size() != crypto_sign_BYTES) {
    return std::nullopt;
  }
  SignatureFile file;
  std::copy_n(sig->begin(), 2, file.algorithm.begin());
  std::copy_n(sig->begin() + 2, 8, file.key_id.begin());
  std::copy_n(sig->begin() + 10, crypto_sign_BYTES, file.signature.begin());
  file.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  std::copy_n(global->begin(), crypto_sign_BYTES, file.global_signature.begin());
  return file;
}

// The address a fetch goes to next: https anywhere, plain http only on this machine.
bool may_follow(std::string_view address) {
  const auto parts = net::parse_web_address(address);
  return parts && (parts->scheme == "https" || net::is_loopback_http(*parts));
}

std::expected<std::string, UpdateError> fetch_bounded(const Fetch& fetch, std::string url,
                                                      std::size_t limit,
                                                      const std::string& ca_file) {
  for (int hop = 0;; ++hop) {
    const auto reply = fetch(net::HttpRequest{
        .url = url, .timeout = kCheckTimeout, .max_body = limit, .ca_file = ca_file});
    if (!reply) return std::unexpected(UpdateError{Unreachable{reply.error()}});
    if (reply->status >= 300 && reply->status < 400 && !reply->redirect_to.empty() &&
        hop < kMaxRedirects && may_follow(reply->redirect_to)) {
      url = reply->redirect_to;
      continue;
    }
    if (reply->status < 200 || reply->status > 299) {
      return std::unexpected(UpdateError{
          Unreachable{"the server answered with status " + std::to_string(reply->status)}});
    }
    if (reply->body_state != net::HttpResponse::Body::Complete) {
      return std::unexpected(UpdateError{Unreachable{reply->body_problem}});
    }
    return reply->body;
  }
}

bool is_sha256_text(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  return text.size() == 64 && std::ranges::all_of(text, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string first_scalars(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

std::string errno_text(int code) { return std::generic_category().message(code); }

// The partial file: opened once, removed on every failure unless kept.
class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && made_) ::unlink(path_.c_str());
  }
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  std::expected<void, UpdateError> open() {
    // Never through a link another user planted; only the owner can read it.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return std::unexpected(UpdateError{Save{errno_text(errno)}});
    made_ = true;
    return {};
  }
  std::expected<void, UpdateError> write(std::string_view piece) {
    while (!piece.empty()) {
      const ssize_t n = ::write(fd_, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::unexpected(UpdateError{Save{errno_text(errno)}});
      if (n == 0) return std::unexpected(UpdateError{Save{"failed to write whole buffer"}});
      piece.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }
  std::expected<void, UpdateError> finish_as(const std::filesystem::path& final_path) {
    if (::close(std::exchange(fd_, -1)) != 0) {
      return std::unexpected(UpdateError{Save{errno_text(errno)}});
    }
    if (::rename(path_.c_str(), final_path.c_str()) != 0) {
      return std::unexpected(UpdateError{Save{errno_text(errno)}});
    }
    kept_ = true;
    return {};
  }
  bool is_open() const { return fd_ >= 0; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool made_ = false;
  bool kept_ = false;
};

// Makes the download folder and its missing parents; the folder itself must end up a real
// directory of this user that nobody else can enter, since the file is written into it by name.
std::expected<void, UpdateError> make_private_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  if (ec) return std::unexpected(UpdateError{Save{ec.message()}});
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected(UpdateError{Save{errno_text(errno)}});
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    return std::unexpected(UpdateError{Save{errno_text(errno)}});
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    return std::unexpected(UpdateError{Save{"the download folder isn't a private folder"}});
  }
  if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    return std::unexpected(UpdateError{Save{errno_text(errno)}});
  }
  return {};
}

std::string hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const auto b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

}  // namespace

std::string UpdateError::display() const {
  struct Visitor {
    std::string operator()(const NotConfigured&) const {
      return "updates aren't set up in this build";
    }
    std::string operator()(const Unreachable& e) const {
      return "couldn't reach the update server: " + e.detail;
    }
    std::string operator()(const BadSignature&) const {
      return "the update's signature didn't verify";
    }
    std::string operator()(const Unreadable& e) const {
      return "the update information was unreadable: " + e.detail;
    }
    std::string operator()(const Mismatch&) const {
      return "the download didn't match its signature, so it was deleted";
    }
    std::string operator()(const Save& e) const {
      return "couldn't save the download: " + e.detail;
    }
  };
  return std::visit(Visitor{}, kind);
}

std::optional<Version> parse_version(std::string_view text) {
  Version v;
  v.text = std::string(text);
  std::string_view rest = text;
  std::string_view build;
  if (const auto plus = rest.find('+'); plus != std::string_view::npos) {
    build = rest.substr(plus + 1);
    rest = rest.substr(0, plus);
    v.build = split_dots(build);
    if (!std::ranges::all_of(v.build, [](const std::string& id) {
          return !id.empty() && std::ranges::all_of(id, is_ident_char);
        })) {
      return std::nullopt;
    }
  }
  if (const auto dash = rest.find('-'); dash != std::string_view::npos) {
    v.pre = split_dots(rest.substr(dash + 1));
    rest = rest.substr(0, dash);
    if (!std::ranges::all_of(v.pre, [](const std::string& id) {
          return !id.empty() && std::ranges::all_of(id, is_ident_char) &&
                 !(all_digits(id) && id.size() > 1 && id[0] == '0');
        })) {
      return std::nullopt;
    }
  }
  const auto core = split_dots(rest);
  if (core.size() != 3) return std::nullopt;
  const auto major = core_number(core[0]);
  const auto minor = core_number(core[1]);
  const auto patch = core_number(core[2]);
  if (!major || !minor || !patch) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  v.patch = *patch;
  return v;
}

int compare_versions(const Version& a, const Version& b) {
  for (const auto& [x, y] : {std::pair{a.major, b.major}, {a.minor, b.minor}, {a.patch, b.patch}}) {
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.pre.empty() != b.pre.empty()) return a.pre.empty() ? 1 : -1;
  if (const int c = compare_lists(a.pre, b.pre); c != 0) return c;
  if (a.build.empty() != b.build.empty()) return a.build.empty() ? -1 : 1;
  return compare_lists(a.build, b.build);
}

bool allowed_download(std::string_view address, std::span<const std::string> hosts) {
  const auto parts = net::parse_web_address(address);
  if (!parts || parts->scheme != "https" || parts->host.empty()) return false;
  return std::ranges::find(hosts, parts->host) != hosts.end();
}

std::expected<void, UpdateError> verify(std::string_view manifest, std::string_view signature,
                                        std::string_view key) {
  if (sodium_init() < 0) return std::unexpected(UpdateError{BadSignature{}});
  const auto key_bytes = base64(trim(key));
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
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size(),
                     nullptr, 0);
  if (crypto_sign_verify_detached(file->signature.data(), digest.data(), digest.size(),
                                  public_key) != 0) {
    return std::unexpected(UpdateError{BadSignature{}});
  }
  std::vector<std::uint8_t> global(file->signature.begin(), file->signature.end());
  global.insert(global.end(), file->trusted_comment.begin(), file->trusted_comment.end());
  if (crypto_sign_verify_detached(file->global_signature.data(), global.data(), global.size(),
                                  public_key) != 0) {
    return std::unexpected(UpdateError{BadSignature{}});
  }
  return {};
}

std::expected<std::optional<Release>, UpdateError> newer_release(
    std::string_view manifest, std::string_view running_version, std::string_view platform,
    std::span<const std::string> hosts) {
  if (const auto limits = domain::check_json_limits(manifest); !limits) {
    return std::unexpected(unreadable(limits.error()));
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(manifest);
  } catch (const nlohmann::json::exception& e) {
    return std::unexpected(unreadable(e.what()));
  }
  const auto version_member = root.is_object() ? root.find("version") : root.end();
  if (!root.is_object() || version_member == root.end() || !version_member->is_string()) {
    return std::unexpected(unreadable("no version"));
  }
  const auto offered = parse_version(version_member->get_ref<const std::string&>());
  if (!offered) return std::unexpected(unreadable("no version"));
  const auto running = parse_version(running_version);
  if (!running) return std::unexpected(unreadable("this build has no version"));
  if (compare_versions(*offered, *running) <= 0) return std::nullopt;

  const auto downloads = root.find("downloads");
  if (downloads == root.end() || !downloads->is_object()) return std::nullopt;
  const auto entry = downloads->find(std::string(platform));
  if (entry == downloads->end()) return std::nullopt;

  const auto incomplete = [] { return unreadable("the download entry is incomplete"); };
  if (!entry->is_object()) return std::unexpected(incomplete());
  const auto url = entry->find("url");
  const auto sha = entry->find("sha256");
  const auto size = entry->find("size");
  if (url == entry->end() || !url->is_string() ||
      !allowed_download(url->get_ref<const std::string&>(), hosts)) {
    return std::unexpected(incomplete());
  }
  if (sha == entry->end() || !is_sha256_text(*sha)) return std::unexpected(incomplete());
  // A negative or fractional number, or a string of digits, is not a size.
  if (size == entry->end() || !size->is_number_unsigned()) return std::unexpected(incomplete());
  const auto bytes = size->get<std::uint64_t>();
  if (bytes < 1 || bytes > kMaxDownloadBytes) return std::unexpected(incomplete());

  Release release{.version = *offered,
                  .url = url->get<std::string>(),
                  .sha256 = sha->get<std::string>(),
                  .size = bytes,
                  .notes = {}};
  if (const auto notes = root.find("notes"); notes != root.end() && notes->is_string()) {
    release.notes = first_scalars(notes->get<std::string>(), kMaxNotes);
  }
  return release;
}

std::expected<std::optional<Release>, UpdateError> check(const Channel& channel,
                                                         std::string_view running_version,
                                                         const Fetch& fetch) {
  // A manifest address that is not https (plain http only on this machine) is a build that
  // was not set up for updates: nothing is sent to it.
  if (!channel.key || trim(*channel.key).empty() || !may_follow(channel.manifest_url)) {
    return std::unexpected(UpdateError{NotConfigured{}});
  }
  const auto manifest =
      fetch_bounded(fetch, channel.manifest_url, kMaxManifestBytes, channel.ca_file);
  if (!manifest) return std::unexpected(manifest.error());
  const auto signature =
      fetch_bounded(fetch, channel.manifest_url + ".minisig", kMaxSignatureBytes, channel.ca_file);
  if (!signature) return std::unexpected(signature.error());
  if (!domain::is_valid_utf8(*signature)) return std::unexpected(UpdateError{BadSignature{}});
  if (auto verified = verify(*manifest, *signature, *channel.key); !verified) {
    return std::unexpected(verified.error());
  }
  return newer_release(*manifest, running_version, channel.platform, channel.download_hosts);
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
  if (kept.empty() || kept.front() == '.') return "QuillMark-" + version.text;
  return kept;
}

std::filesystem::path partial_path(const std::filesystem::path& final_path) {
  const std::string name = final_path.filename().string();
  const auto dot = name.rfind('.');
  const std::string partial =
      dot == std::string::npos ? name + ".part" : name.substr(0, dot) + ".part";
  return final_path.parent_path() / partial;
}

std::expected<std::filesystem::path, UpdateError> download(const Release& release,
                                                           const std::filesystem::path& folder,
                                                           std::span<const std::string> hosts,
                                                           const StreamFetch& fetch,
                                                           const std::string& ca_file) {
  if (!allowed_download(release.url, hosts)) {
    return std::unexpected(unreadable("unexpected download host"));
  }
  const std::filesystem::path final_path = folder / file_name(release.url, release.version);
  PartialFile partial(partial_path(final_path));
  crypto_hash_sha256_state digest;
  crypto_hash_sha256_init(&digest);
  std::uint64_t total = 0;
  std::optional<UpdateError> failure;

  // The folder and the file are made once the server has answered with the body.
  const auto start = [&]() -> std::expected<void, UpdateError> {
    if (auto made = make_private_folder(folder); !made) return made;
    return partial.open();
  };
  const net::ChunkSink sink = [&](std::string_view piece) {
    if (!partial.is_open()) {
      if (auto started = start(); !started) {
        failure = started.error();
        return false;
      }
    }
    total += piece.size();
    if (total > release.size) {
      failure = UpdateError{Mismatch{}};
      return false;
    }
    crypto_hash_sha256_update(&digest, reinterpret_cast<const unsigned char*>(piece.data()),
                              piece.size());
    if (auto written = partial.write(piece); !written) {
      failure = written.error();
      return false;
    }
    return true;
  };

  std::string url = release.url;
  for (int hop = 0;; ++hop) {
    const auto reply =
        fetch(net::HttpRequest{.url = url, .timeout = kDownloadTimeout, .ca_file = ca_file}, sink);
    if (failure) return std::unexpected(*failure);
    if (!reply) return std::unexpected(UpdateError{Unreachable{reply.error()}});
    if (reply->status >= 300 && reply->status < 400 && !reply->redirect_to.empty() &&
        hop < kMaxRedirects && net::parse_web_address(reply->redirect_to) &&
        net::parse_web_address(reply->redirect_to)->scheme == "https") {
      url = reply->redirect_to;
      continue;
    }
    if (reply->status < 200 || reply->status > 299) {
      return std::unexpected(UpdateError{
          Unreachable{"the server answered with status " + std::to_string(reply->status)}});
    }
    break;
  }
  if (!partial.is_open()) {
    if (auto started = start(); !started) return std::unexpected(started.error());
  }
  std::array<std::uint8_t, crypto_hash_sha256_BYTES> sum{};
  crypto_hash_sha256_final(&digest, sum.data());
  if (total != release.size || hex(sum) != release.sha256) {
    return std::unexpected(UpdateError{Mismatch{}});
  }
  if (auto finished = partial.finish_as(final_path); !finished) {
    return std::unexpected(finished.error());
  }
  return final_path;
}

}  // namespace quillmark::sync::update
