/*
 * Turns enum values into QML file addresses through the enums' own key names, so renaming a value
 * changes the file looked for.
 */
#include "app/window/records/screen_files.hpp"

#include <QMetaEnum>
#include <algorithm>

#include "app/window/records/window_ids.hpp"

namespace quillmark::app {
namespace {

// Every QML file sits at the module's root (see the module's CMake list).
QUrl address(const char* key, QLatin1StringView suffix) {
  // valueToKey gives null for a number the enum lacks, which becomes an empty address.
  if (key == nullptr) return {};
  return QUrl(QStringLiteral("qrc:/QuillMark/") + QLatin1StringView(key) + suffix +
              QStringLiteral(".qml"));
}

}  // namespace

QUrl ScreenFiles::page(int id) const {
  // Value 6 gives RecentlyDeletedPage.qml.
  return address(QMetaEnum::fromType<PageId>().valueToKey(id), QLatin1StringView("Page"));
}

QUrl ScreenFiles::sheet(int id) const {
  // None has a key name too, so without this check it would yield None.qml.
  if (id == static_cast<int>(SheetId::None)) return {};
  return address(QMetaEnum::fromType<SheetId>().valueToKey(id), QLatin1StringView());
}

QVariantList ScreenFiles::sheets() const {
  const QMetaEnum sheets = QMetaEnum::fromType<SheetId>();
  QVariantList out;
  for (int i = 0; i < sheets.keyCount(); ++i) {
    if (sheets.value(i) != static_cast<int>(SheetId::None)) out.push_back(sheets.value(i));
  }
  // Keys come in declaration order, so sorting by number keeps the promised order.
  std::sort(out.begin(), out.end(),
            [](const QVariant& a, const QVariant& b) { return a.toInt() < b.toInt(); });
  return out;
}

}  // namespace quillmark::app
