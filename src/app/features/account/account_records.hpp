#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

struct SignInState {
  Q_GADGET
  QML_VALUE_TYPE(signInState)
#define X QM_GADGET_PROPERTY
#include "app/features/account/sign_in_state_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/account/sign_in_state_fields.def"
#undef X
  bool operator==(const SignInState&) const = default;
};

}  // namespace quillmark::app
