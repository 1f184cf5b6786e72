/*
 * Runs blocking HTTP exchanges on a libcurl handle and turns the outcome into a response or an
 * error text. perform resets the handle, points it at buffers on its own stack, sends, and then
 * reads the result out, while write_body and read_header fill those buffers as curl calls them. A
 * session's lock is held for the whole exchange, so a second caller waits until the first is done.
 * A transfer that fails after a status arrived still yields a response, with its body marked
 * unusable; a failure before any status yields the error.
 */
#include "net/http_client.hpp"

#include "net/curl_library.hpp"

#include <memory>
#include <string_view>

namespace quillmark::net {
namespace {

struct ListDeleter {
  void operator()(curl_slist* list) const { curl()->slist_free_all(list); }
};

struct Sink {
  std::string body;
  std::size_t limit;
  // Lets perform tell a stop at the limit from other write errors, which curl reports with the
  // same code.
  bool too_large = false;
};

size_t write_body(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // Checked before the append, so the body never grows past the limit: with a limit of 10 and 8
  // bytes held, a piece of 2 is taken and a piece of 3 ends the transfer.
  if (sink->body.size() + bytes > sink->limit) {
    sink->too_large = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body.append(data, bytes);
  return bytes;
}

size_t read_header(char* data, size_t size, size_t count, void* user) {
  auto* fields = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
  const size_t bytes = size * count;
  std::string_view line(data, bytes);
  // A new status line starts a new header block (an interim 1xx reply came first).
  if (line.starts_with("HTTP/")) {
    fields->clear();
    return bytes;
  }
  const size_t colon = line.find(':');
  // The blank line that ends a header block has no colon. It is skipped but still reported as
  // consumed, since a smaller count would make curl fail the transfer.
  if (colon == std::string_view::npos) return bytes;
  const auto strip = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
      text.remove_suffix(1);
    }
    return std::string(text);
  };
  // Split at the first colon only, so "X-Time: 10:30" keeps "10:30" whole. A repeated field gets
  // an entry for each time it is sent.
  fields->emplace_back(std::string(line.substr(0, colon)), strip(line.substr(colon + 1)));
  return bytes;
}

std::string describe(const CurlFunctions& lib, CURLcode code, const char* detail) {
  std::string text = lib.easy_strerror(code);
  if (detail && detail[0] != '\0') {
    text += ": ";
    text += detail;
  }
  return text;
}

}  // namespace

std::expected<HttpResponse, std::string> http_perform(const HttpRequest& request) {
  HttpSession one_off;
  return one_off.perform(request);
}

HttpSession::HttpSession() = default;
HttpSession::~HttpSession() {
  // A handle exists only after perform found libcurl loaded, so curl() holds a value here.
  if (handle_ != nullptr) curl()->easy_cleanup(handle_);
}

std::uint64_t HttpSession::connections_opened() const {
  std::lock_guard lock(lock_);
  return connections_;
}

std::expected<HttpResponse, std::string> HttpSession::perform(const HttpRequest& request) {
  std::lock_guard lock(lock_);
  const auto& loaded = curl();
  if (!loaded) return std::unexpected("the HTTP client could not start: " + loaded.error());
  const CurlFunctions& lib = *loaded;
  // Made by the first request and kept for later ones; if this fails, the handle stays null and
  // the next call tries again.
  if (handle_ == nullptr) handle_ = lib.easy_init();
  if (handle_ == nullptr) return std::unexpected(std::string("the HTTP client could not start"));
  CURL* h = handle_;
  // Every option back to its default, so nothing of the last request (its headers, its body,
  // its method) carries over; the open connections and TLS sessions stay.
  lib.easy_reset(h);

  char detail[CURL_ERROR_SIZE] = {};
  Sink sink{.body = {}, .limit = request.max_body};
  set_request(lib, h, request, detail);
  // Lets curl refuse a reply by its announced length before reading the body; the count in
  // write_body covers replies that announce none.
  lib.easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_body));
  lib.easy_setopt(h, CURLOPT_WRITEFUNCTION, write_body);
  lib.easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  std::vector<std::pair<std::string, std::string>> reply_headers;
  lib.easy_setopt(h, CURLOPT_HEADERFUNCTION, read_header);
  lib.easy_setopt(h, CURLOPT_HEADERDATA, &reply_headers);

  std::unique_ptr<curl_slist, ListDeleter> headers;
  const auto add_header = [&](const std::string& line) {
    // On success the result is the head of the same list, so the old pointer is released before
    // the reset, which would otherwise free the nodes just extended. On failure the old list is
    // untouched and still owned.
    curl_slist* grown = lib.slist_append(headers.get(), line.c_str());
    if (grown) {
      (void)headers.release();
      headers.reset(grown);
    }
  };
  for (const auto& [name, value] : request.headers) add_header(name + ": " + value);
  // No "100-continue" round trip before larger bodies.
  add_header("Expect:");
  lib.easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  if (request.method == "GET") {
    lib.easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else {
    if (request.method != "POST") lib.easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.body) {
      // The explicit size lets a body contain zero bytes. Curl keeps only the pointer to the data,
      // so the request must stay unchanged until easy_perform returns.
      lib.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(request.body->size()));
      lib.easy_setopt(h, CURLOPT_POSTFIELDS, request.body->data());
    } else if (request.method == "POST") {
      // Without these two options a POST that has no body would go out as a GET, because the
      // method is not set by name for POST.
      lib.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
      lib.easy_setopt(h, CURLOPT_POSTFIELDS, "");
    }
  }

  const CURLcode code = lib.easy_perform(h);
  // The buffers the handle points at end with this call.
  lib.easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
  if (long opened = 0; lib.easy_getinfo(h, CURLINFO_NUM_CONNECTS, &opened) == CURLE_OK) {
    connections_ += static_cast<std::uint64_t>(opened);
  }
  long status = 0;
  lib.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // Status 0 means no reply came. A time limit reached in the middle of a 200 reply passes this
  // test and ends as Broken below.
  if (code != CURLE_OK && status == 0) return std::unexpected(describe(lib, code, detail));

  HttpResponse response;
  response.status = static_cast<std::uint16_t>(status);
  response.headers = std::move(reply_headers);
  if (char* location = nullptr;
      lib.easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    // The text belongs to the handle, so it is copied before the handle is used again.
    response.redirect_to = location;
  }
  if (code == CURLE_OK) {
    response.body = std::move(sink.body);
  } else if (sink.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    response.body_state = HttpResponse::Body::TooLarge;
    response.body_problem = "the reply is larger than the limit";
  } else {
    response.body_state = HttpResponse::Body::Broken;
    response.body_problem = describe(lib, code, detail);
  }
  return response;
}

}  // namespace quillmark::net
