#include "integrations/link_opener.hpp"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace quillmark::integrations {

std::expected<void, std::string> SystemLinkOpener::open(std::string_view address) {
  auto target = check_openable(address);
  if (!target) return std::unexpected(target.error());
  if (!qGuiApp) return std::unexpected(std::string("the desktop is not available"));
  const QString text =
      QString::fromUtf8(target->address.data(), static_cast<qsizetype>(target->address.size()));
  // The file: address is built here from a checked path, never taken from the caller.
  const QUrl url = target->kind == OpenTarget::Kind::File ? QUrl::fromLocalFile(text)
                                                          : QUrl(text, QUrl::TolerantMode);
  const QString scheme = url.scheme();
  const bool expected = target->kind == OpenTarget::Kind::File
                            ? url.isLocalFile()
                            : (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
  if (!url.isValid() || !expected)
    return std::unexpected(std::string("the address could not be read"));
  if (!QDesktopServices::openUrl(url))
    return std::unexpected(std::string("the desktop could not open it"));
  return {};
}

}  // namespace quillmark::integrations
