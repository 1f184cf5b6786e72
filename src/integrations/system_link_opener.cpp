#include "integrations/link_opener.hpp"

#include "integrations/child_process.hpp"

#include <array>
#include <thread>

namespace quillmark::integrations {
namespace {

// The opener started on a checked address, passed on unchanged as its one argument: it begins
// with "/" or a scheme, so the opener never reads it as an option.
std::expected<int, std::string> start_opener(std::string_view address) {
  auto target = check_openable(address);
  if (!target) return std::unexpected(target.error());
  const std::array<std::string, 2> argv = {"xdg-open", target->address};
  return start_command(argv);
}

}  // namespace

std::expected<void, std::string> SystemLinkOpener::open(std::string_view address) {
  const auto pid = start_opener(address);
  if (!pid) return std::unexpected(pid.error());
  // Reaped out of sight; how it ends is not reported here.
  std::thread([pid = *pid] { (void)wait_for_exit(pid); }).detach();
  return {};
}

std::expected<int, std::string> SystemLinkOpener::run(std::string_view address) {
  const auto pid = start_opener(address);
  if (!pid) return std::unexpected(pid.error());
  return wait_for_exit(*pid);
}

}  // namespace quillmark::integrations
