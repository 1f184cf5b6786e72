/*
 * Performs one blocking HTTP exchange per call through libcurl: a fresh handle is set up from the
 * request, a callback gathers the body under a size limit, and the outcome is sorted into a
 * response or an error text. Once a status has arrived, a broken or oversized body is reported
 * inside the response; a transfer that fails without a status becomes an error. Redirects are
 * handed back as an address, not followed. Calls share only the one-time library set-up.
 */
#include "integrations/http_client.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace quillmark::integrations {
namespace {

// curl_easy_init would otherwise run the global set-up itself, which not every libcurl build does
// thread-safely; call_once makes simultaneous first requests wait for a single run.
void global_setup() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What write_body keeps between chunks; too_large later tells a refusal at the limit from other
// write errors.
struct Sink {
  std::string body;
  std::size_t limit;
  bool too_large = false;
};

size_t write_body(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never passes the limit: with a limit of 10 and 8 bytes
  // held, a chunk of 2 fits and a chunk of 3 is refused whole.
  if (sink->body.size() + bytes > sink->limit) {
    sink->too_large = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body.append(data, bytes);
  return bytes;
}

std::string describe(CURLcode code, const char* detail) {
  std::string text = curl_easy_strerror(code);
  if (detail && detail[0] != '\0') {
    text += ": ";
    text += detail;
  }
  return text;
}

}  // namespace

std::expected<HttpResponse, std::string> http_perform(const HttpRequest& request) {
  global_setup();
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return std::unexpected(std::string("the HTTP client could not start"));
  CURL* h = easy.get();

  char detail[CURL_ERROR_SIZE] = {};
  Sink sink{.body = {}, .limit = request.max_body};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // The caller gets to judge the new address before its headers, which may hold a token, go there.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  // Stops early when the server announces the size; write_body covers replies that do not.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_body));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, write_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

  std::unique_ptr<curl_slist, ListDeleter> headers;
  const auto add_header = [&](const std::string& line) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    // The grown list contains the old one, so ownership is given up first; a plain reset would
    // free nodes still in use. A null result leaves the old list intact.
    if (grown) {
      (void)headers.release();
      headers.reset(grown);
    }
  };
  for (const auto& [name, value] : request.headers) add_header(name + ": " + value);
  // No "100-continue" round trip before larger bodies.
  add_header("Expect:");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

  if (request.method == "GET") {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  } else {
    // This changes only the method word; the body options below still apply.
    if (request.method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.body) {
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      // curl keeps this pointer without copying, so the request must outlive the transfer, as it
      // does here.
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body->data());
    } else if (request.method == "POST") {
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
      // Without any fields curl would try to read the body of a POST from its read callback, by
      // default standard input.
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
    }
  }

  const CURLcode code = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (code != CURLE_OK && status == 0) return std::unexpected(describe(code, detail));

  HttpResponse response;
  response.status = static_cast<std::uint16_t>(status);
  // curl gives the target as an absolute address, in memory owned by the handle, hence the copy.
  if (char* location = nullptr; curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
    response.redirect_to = location;
  }
  if (code == CURLE_OK) {
    response.body = std::move(sink.body);
  } else if (sink.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    response.body_state = HttpResponse::Body::TooLarge;
    response.body_problem = "the reply is larger than the limit";
  } else {
    response.body_state = HttpResponse::Body::Broken;
    response.body_problem = describe(code, detail);
  }
  return response;
}

}  // namespace quillmark::integrations
