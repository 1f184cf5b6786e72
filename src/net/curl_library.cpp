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

}  // namespace quillmark::net
// clang-format on
