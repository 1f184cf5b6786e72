/*
 * Loads libcurl at run time and hands out its functions as a table of pointers. curl() runs load
 * on its first call and keeps the result, success or error, for the rest of the process, so a
 * failed load is not tried again.
 */
#include "integrations/curl_library.hpp"

#include "integrations/shared_library.hpp"

namespace quillmark::integrations {
namespace {

// libcurl's interface has kept this soname since 2006.
constexpr const char* kCurlLibrary = "libcurl.so.4";

std::expected<CurlFunctions, std::string> load() {
  auto library = SharedLibrary::open(kCurlLibrary);
  if (!library) return std::unexpected("libcurl could not be loaded: " + library.error());
  CurlFunctions functions;
// The member global_init, for example, is looked up as curl_global_init; the first symbol not
// found ends load with an error.
#define QM_CURL_BIND(name)                                                                         \
  if (auto bound = library->bind(functions.name, "curl_" #name); !bound) {                          \
    return std::unexpected("libcurl could not be loaded: " + bound.error());                       \
  }
  QM_CURL_FUNCTIONS(QM_CURL_BIND)
#undef QM_CURL_BIND
  functions.global_init(CURL_GLOBAL_DEFAULT);
  return functions;
}

}  // namespace

const std::expected<CurlFunctions, std::string>& curl() {
  static const std::expected<CurlFunctions, std::string> functions = load();
  return functions;
}

}  // namespace quillmark::integrations
