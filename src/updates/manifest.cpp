/*
 * Finds out whether a newer release is offered for this platform. `check` fetches the manifest and
 * then its signature, each under its own size limit, verifies the manifest's bytes and only then
 * passes those same bytes to `newer_release`. That function does no fetching or verifying itself,
 * so its caller must have done both. An empty optional means there is nothing to offer, while an
 * error means the answer couldn't be had or read.
 */
#include "updates/manifest.hpp"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "domain/core/json_limits.hpp"
#include "domain/text/unicode_text.hpp"
#include "net/web_address.hpp"
#include "updates/download_policy.hpp"
#include "updates/minisign.hpp"

namespace quillmark::updates {
namespace {

// Twenty seconds for each request, so every redirect hop starts with the full time again.
constexpr std::chrono::milliseconds kCheckTimeout{20'000};

// The address a fetch goes to next: https anywhere, plain http only on this machine.
bool may_follow(std::string_view address) {
  const auto parts = net::parse_web_address(address);
  return parts && (parts->scheme == "https" || net::is_loopback_http(*parts));
}

// Returns the body of the first 2xx answer. `url` is taken by value because each redirect
// overwrites it for the next round.
std::expected<std::string, UpdateError> fetch_bounded(const Fetch& fetch, std::string url,
                                                      std::size_t limit,
                                                      const std::string& ca_file) {
  for (int hop = 0;; ++hop) {
    const auto reply = fetch(net::HttpRequest{
        .url = url, .timeout = kCheckTimeout, .max_body = limit, .ca_file = ca_file});
    if (!reply) return std::unexpected(UpdateError{Unreachable{reply.error()}});
    // At most five redirects are followed. The sixth, or one to an address `may_follow` refuses,
    // drops to the status test and is reported with its 3xx status.
    if (reply->status >= 300 && reply->status < 400 && !reply->redirect_to.empty() &&
        hop < kMaxRedirects && may_follow(reply->redirect_to)) {
      url = reply->redirect_to;
      continue;
    }
    if (reply->status < 200 || reply->status > 299) {
      return std::unexpected(UpdateError{
          Unreachable{"the server answered with status " + std::to_string(reply->status)}});
    }
    // A good status isn't enough: part of a manifest or signature must not be handed on as if it
    // were whole.
    if (reply->body_state != net::HttpResponse::Body::Complete) {
      return std::unexpected(UpdateError{Unreachable{reply->body_problem}});
    }
    return reply->body;
  }
}

// Upper-case digits are refused because the download compares its own lower-case text with this
// one character by character.
bool is_sha256_text(const nlohmann::json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  return text.size() == 64 && std::ranges::all_of(text, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Cuts after `count` characters without splitting one. Bytes of the form 10xxxxxx continue a UTF-8
// character and aren't counted: for "aéb" and a count of 2, the cut falls at byte 3, before "b",
// and leaves "aé".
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

}  // namespace

std::expected<std::optional<Release>, UpdateError> newer_release(
    std::string_view manifest, std::string_view running_version, std::string_view platform,
    std::span<const std::string> hosts) {
  // The limits are checked on the raw text, before the parser builds anything from it.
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
  // A root that isn't an object, such as `[]`, gets the same error as a missing version or one
  // that isn't a string.
  if (!root.is_object() || version_member == root.end() || !version_member->is_string()) {
    return std::unexpected(unreadable("no version"));
  }
  const auto offered = parse_version(version_member->get_ref<const std::string&>());
  if (!offered) return std::unexpected(unreadable("no version"));
  const auto running = parse_version(running_version);
  if (!running) return std::unexpected(unreadable("this build has no version"));
  // Decided before the download entry is looked at, so a broken entry doesn't trouble a build that
  // is up to date. An older offer counts as none too: 1.4.0 against a running 1.5.0 compares as
  // -1.
  if (compare_versions(*offered, *running) <= 0) return std::nullopt;

  const auto downloads = root.find("downloads");
  // No entry for this platform means nothing is offered, which isn't an error; an entry that
  // exists but is faulty is one.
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
  // The range is 1 byte to 400 MiB (400 × 1,048,576 = 419,430,400), both ends included. `download`
  // later uses this number as its hard limit.
  if (bytes < 1 || bytes > kMaxDownloadBytes) return std::unexpected(incomplete());

  Release release{.version = *offered,
                  .url = url->get<std::string>(),
                  .sha256 = sha->get<std::string>(),
                  .size = bytes,
                  .notes = {}};
  // Notes are optional: when missing or not a string they stay empty, and the release is still
  // offered.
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
  // The suffix goes on the configured address, not on the one a redirect of the manifest led to.
  const auto signature =
      fetch_bounded(fetch, channel.manifest_url + ".minisig", kMaxSignatureBytes, channel.ca_file);
  if (!signature) return std::unexpected(signature.error());
  if (!domain::is_valid_utf8(*signature)) return std::unexpected(UpdateError{BadSignature{}});
  // Must stay ahead of `newer_release`: the version, address and hash read there count only
  // because the manifest's bytes verified.
  if (auto verified = verify(*manifest, *signature, *channel.key); !verified) {
    return std::unexpected(verified.error());
  }
  return newer_release(*manifest, running_version, channel.platform, channel.download_hosts);
}

}  // namespace quillmark::updates
