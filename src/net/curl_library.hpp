#pragma once
// libcurl's functions, loaded on first use (see shared_library.hpp): the program needs them only
// for network calls and address checks, never to show its window.

#include <curl/curl.h>

#include <expected>
#include <string>

#include "net/http_client.hpp"

namespace quillmark::net {

// clang-format off
#define QM_CURL_FUNCTIONS(X)                                                                       \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_perform) X(easy_getinfo)        \
  X(easy_reset)                                                                                    \
  X(easy_strerror) X(slist_append) X(slist_free_all) X(url) X(url_cleanup) X(url_get) X(url_set)    \
  X(free)

// Each member is the libcurl function of the same name with "curl_" in front.
struct CurlFunctions {
#define QM_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
  QM_CURL_FUNCTIONS(QM_CURL_MEMBER)
#undef QM_CURL_MEMBER
};

// The functions, with curl_global_init done once; or why libcurl could not be loaded.
const std::expected<CurlFunctions, std::string>& curl();

// Verifies every TLS peer and its host name, against `ca_file` alone when one is given.
void require_verified_tls(const CurlFunctions& lib, CURL* handle, const std::string& ca_file);

// What every request sets alike: its address, HTTP or HTTPS only, no redirect followed, no
// signals, verified TLS and its time limit, with curl's message written to `detail`
// (CURL_ERROR_SIZE bytes).
void set_request(const CurlFunctions& lib, CURL* handle, const HttpRequest& request, char* detail);

}  // namespace quillmark::net
// clang-format on
