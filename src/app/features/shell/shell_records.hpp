#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// The profile texts of the shell; `initials` is drawn in the sidebar avatar without a photo.
struct ProfileView {
  Q_GADGET
  QML_VALUE_TYPE(profileView)
  Q_PROPERTY(QString initials MEMBER initials)

 public:
  QString initials;
  bool operator==(const ProfileView&) const = default;
};

struct NewMenuEntry {
  Q_GADGET
  QML_VALUE_TYPE(newMenuEntry)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString key;
  QString label;
  bool operator==(const NewMenuEntry&) const = default;
};

// The New menu: its (key, label) entries; `entries` holds NewMenuEntry rows.
struct NewMenu {
  Q_GADGET
  QML_VALUE_TYPE(newMenu)
  Q_PROPERTY(quillmark::app::RowModel* entries MEMBER entries)

 public:
  RowModel* entries = nullptr;
  bool operator==(const NewMenu&) const = default;
};

}  // namespace quillmark::app
