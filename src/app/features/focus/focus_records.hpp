#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// One of the ambient sounds offered: key (empty for silence), label and a short description.
struct FocusSound {
  Q_GADGET
  QML_VALUE_TYPE(focusSound)
#define X QM_GADGET_PROPERTY
#include "app/features/focus/focus_sound_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/focus/focus_sound_fields.def"
#undef X
  bool operator==(const FocusSound&) const = default;
};

// The focus session as the focus sheet shows it.
struct FocusView {
  Q_GADGET
  QML_VALUE_TYPE(focusView)
#define X QM_GADGET_PROPERTY
#include "app/features/focus/focus_view_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/focus/focus_view_fields.def"
#undef X
  bool operator==(const FocusView&) const = default;
};

}  // namespace quillmark::app
