#pragma once
// Where the page and sheet hosts find each screen: the address of its QML file, named after the
// screen's value in window_ids.hpp (the page `Today` is TodayPage.qml, the sheet
// `QuickAddSheet` is QuickAddSheet.qml). A host loads the file by address, so the engine
// compiles a screen only when it is first shown, not every screen a host could show when the
// window is built. A new page or sheet is its value there and its QML file.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>
#include <QVariantList>

namespace quillmark::app {

class ScreenFiles : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Every sheet's value, in value order.
  Q_PROPERTY(QVariantList sheets READ sheets CONSTANT)

 public:
  explicit ScreenFiles(QObject* parent = nullptr) : QObject(parent) {}

  // The page's file; empty for a value that is no page.
  Q_INVOKABLE QUrl page(int id) const;
  // The sheet's file; empty for None and any value that is no sheet.
  Q_INVOKABLE QUrl sheet(int id) const;
  QVariantList sheets() const;
};

}  // namespace quillmark::app
