#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// The profile texts of the shell; `initials` is drawn in the sidebar avatar without a photo.
struct ProfileView {
  Q_GADGET
  QML_VALUE_TYPE(profileView)
#define QM_PROFILE_VIEW_FIELDS(X) X(QString, initials, initials)
  QM_PROFILE_VIEW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_PROFILE_VIEW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ProfileView&) const = default;
};

struct NewMenuEntry {
  Q_GADGET
  QML_VALUE_TYPE(newMenuEntry)
#define QM_NEW_MENU_ENTRY_FIELDS(X) \
  X(QString, key, key)              \
  X(QString, label, label)
  QM_NEW_MENU_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NEW_MENU_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NewMenuEntry&) const = default;
};

// The New menu: its (key, label) entries; `entries` holds NewMenuEntry rows.
struct NewMenu {
  Q_GADGET
  QML_VALUE_TYPE(newMenu)
#define QM_NEW_MENU_FIELDS(X) X(quillmark::app::RowModel*, entries, entries)
  QM_NEW_MENU_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NEW_MENU_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NewMenu&) const = default;
};

}  // namespace quillmark::app
