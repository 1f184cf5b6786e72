/*
 * Streams one release to disk and hands back its path only once its length and SHA-256 both equal
 * the release's values. `download` works out the names, then gives `fetch` a sink that checks the
 * running size of a piece, hashes it and writes it through `PartialFile`, in that order. The sink
 * can only answer true or false, so it leaves its error in `failure` for the fetch loop to read.
 * The final name appears by a rename as the last step; leaving earlier lets the `PartialFile`
 * destructor remove what was written.
 */
#include "updates/download.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "net/web_address.hpp"
#include "updates/download_policy.hpp"

namespace quillmark::updates {
namespace {

// Fifteen minutes, given anew to the request of each redirect hop rather than shared among them.
constexpr std::chrono::milliseconds kDownloadTimeout{900'000};

std::string errno_text(int code) { return std::generic_category().message(code); }

// The partial file: opened once, removed on every failure unless kept.
class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path path) : path_(std::move(path)) {}
  // Runs on every return from `download`. `made_` keeps a refused open from unlinking whatever
  // already stood at that path.
  ~PartialFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && made_) ::unlink(path_.c_str());
  }
  // A copy would close the same descriptor and unlink the same path a second time.
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // A leftover partial file is truncated, so a download starts at byte zero and never resumes.
  std::expected<void, UpdateError> open() {
    // Never through a link another user planted; only the owner can read it.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return std::unexpected(UpdateError{Save{errno_text(errno)}});
    made_ = true;
    return {};
  }
  std::expected<void, UpdateError> write(std::string_view piece) {
    // One call may take only part of the piece: if 4,096 of 10,000 bytes go out, the next round
    // offers the remaining 5,904.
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
    // The descriptor is given up before the result is looked at, so the destructor can't close
    // that number again. An error reported only at close still stops the rename.
    if (::close(std::exchange(fd_, -1)) != 0) {
      return std::unexpected(UpdateError{Save{errno_text(errno)}});
    }
    if (::rename(path_.c_str(), final_path.c_str()) != 0) {
      return std::unexpected(UpdateError{Save{errno_text(errno)}});
    }
    // Set only after the rename: a failed close or rename leaves it false, and the file is
    // deleted.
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
  // Only the parents are made here, with default permissions; the last folder is left to mkdir so
  // that it is never wider than 0700 when new.
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  if (ec) return std::unexpected(UpdateError{Save{ec.message()}});
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected(UpdateError{Save{errno_text(errno)}});
  }
  struct stat info {};
  // EEXIST doesn't tell what exists there. lstat doesn't follow a link, so even a link to a
  // directory fails the S_ISDIR test below.
  if (::lstat(folder.c_str(), &info) != 0) {
    return std::unexpected(UpdateError{Save{errno_text(errno)}});
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    return std::unexpected(UpdateError{Save{"the download folder isn't a private folder"}});
  }
  // A folder that was there before may be too open: for mode 0755, `0755 & 0077` is 0055, so it is
  // narrowed to 0700.
  if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    return std::unexpected(UpdateError{Save{errno_text(errno)}});
  }
  return {};
}

// Lower-case digits, since the result is compared as text with the release's hash: byte 0xAF gives
// "af".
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
    // Tested before hashing and writing, so the file never grows past the stated size: with size
    // 1,000 and pieces of 600 and 500, the second makes 1,100 and is dropped whole.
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
    // Comes before the look at `reply`, so a full disk is reported as Save and an oversized body
    // as Mismatch, whatever the fetch returned after the sink stopped it.
    if (failure) return std::unexpected(*failure);
    if (!reply) return std::unexpected(UpdateError{Unreachable{reply.error()}});
    // Hops 0 to 4 may follow a redirect, which makes six requests at most. A redirect that isn't
    // followed falls through to the status test and ends as Unreachable.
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
  // A successful answer without a body never calls the sink, so the file is made here for the
  // steps below to work on.
  if (!partial.is_open()) {
    if (auto started = start(); !started) return std::unexpected(started.error());
  }
  std::array<std::uint8_t, crypto_hash_sha256_BYTES> sum{};
  crypto_hash_sha256_final(&digest, sum.data());
  // The sink has already refused too many bytes; the size test here catches a body that ended
  // early.
  if (total != release.size || hex(sum) != release.sha256) {
    return std::unexpected(UpdateError{Mismatch{}});
  }
  if (auto finished = partial.finish_as(final_path); !finished) {
    return std::unexpected(finished.error());
  }
  return final_path;
}

}  // namespace quillmark::updates
