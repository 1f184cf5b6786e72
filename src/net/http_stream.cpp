/*
 * Downloads one address with a GET and passes the body of a 2xx reply to the caller's sink as it
 * arrives. http_stream makes a handle for the single call and curl calls relay_body with each
 * piece; the Relay on the stack links the two and records whether the sink asked to stop.
 */
#include "net/http_stream.hpp"

#include <memory>

#include "net/curl_library.hpp"

namespace quillmark::net {
namespace {

struct EasyDeleter {
  void operator()(CURL* handle) const { curl()->easy_cleanup(handle); }
};

struct Relay {
  const CurlFunctions* lib;
  CURL* handle;
  const ChunkSink* sink;
  bool stopped = false;
};

size_t relay_body(char* data, size_t size, size_t count, void* user) {
  auto* relay = static_cast<Relay*>(user);
  const size_t bytes = size * count;
  long status = 0;
  relay->lib->easy_getinfo(relay->handle, CURLINFO_RESPONSE_CODE, &status);
  // The status is known before the first body piece. Claiming the bytes as consumed lets a 404
  // page run to its end, so the caller gets the status and not a write error.
  if (status < 200 || status > 299) return bytes;
  if (!(*relay->sink)(std::string_view(data, bytes))) {
    relay->stopped = true;
    return 0;  // makes curl stop with a write error
  }
  return bytes;
}

}  // namespace

std::expected<StreamReply, std::string> http_stream(const HttpRequest& request,
                                                    const ChunkSink& sink) {
  const auto& loaded = curl();
  if (!loaded) return std::unexpected("the HTTP client could not start: " + loaded.error());
  const CurlFunctions& lib = *loaded;
  std::unique_ptr<CURL, EasyDeleter> easy(lib.easy_init());
  if (!easy) return std::unexpected(std::string("the HTTP client could not start"));
  CURL* h = easy.get();

  char detail[CURL_ERROR_SIZE] = {};
  Relay relay{.lib = &lib, .handle = h, .sink = &sink};
  set_request(lib, h, request, detail);
  lib.easy_setopt(h, CURLOPT_HTTPGET, 1L);
  lib.easy_setopt(h, CURLOPT_BUFFERSIZE, 65536L);
  lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, relay_body);
  lib.easy_setopt(h, CURLOPT_WRITEDATA, &relay);

  const CURLcode code = lib.easy_perform(h);
  // Tested before the code, because a refusal by the sink also shows up there, as a plain write
  // error.
  if (relay.stopped) return std::unexpected(std::string("the transfer was stopped"));
  if (code != CURLE_OK) {
    std::string text = lib.easy_strerror(code);
    if (detail[0] != '\0') text += std::string(": ") + detail;
    return std::unexpected(std::move(text));
  }
  StreamReply reply;
  long status = 0;
  lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<std::uint16_t>(status);
  if (char* location = nullptr;
      lib.easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    reply.redirect_to = location;
  }
  return reply;
}

}  // namespace quillmark::net
