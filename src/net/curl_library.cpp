#include "net/curl_library.hpp"

#include "net/shared_library.hpp"

namespace quillmark::net {
namespace {

// libcurl's interface has kept this soname since 2006.
constexpr const char* kCurlLibrary = "libcurl.so.4";

std::expected<CurlFunctions, std::string> load() {
  auto loaded = load_functions<CurlFunctions>(kCurlLibrary, "libcurl",
                                              [](CurlFunctions& f, const auto& bind) {
// clang-format off
#define QM_CURL_BIND(name) bind(f.name, "curl_" #name);
    QM_CURL_FUNCTIONS(QM_CURL_BIND)
#undef QM_CURL_BIND
  });
  if (loaded) loaded->global_init(CURL_GLOBAL_DEFAULT);
  return loaded;
}

}  // namespace

const std::expected<CurlFunctions, std::string>& curl() {
  static const std::expected<CurlFunctions, std::string> functions = load();
  return functions;
}

void require_verified_tls(const CurlFunctions& lib, CURL* handle, const std::string& ca_file) {
  lib.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  lib.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file.empty()) {
    lib.easy_setopt(handle, CURLOPT_CAINFO, ca_file.c_str());
    // Without this the system's certificate folder would still be trusted beside the file.
    lib.easy_setopt(handle, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
}

void set_request(const CurlFunctions& lib, CURL* handle, const HttpRequest& request, char* detail) {
  lib.easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  lib.easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  lib.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  lib.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  require_verified_tls(lib, handle, request.ca_file);
  lib.easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
}

}  // namespace quillmark::net
// clang-format on
