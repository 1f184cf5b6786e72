#pragma once
// The quick-add panel's callbacks and its record.
// An action singleton of the window: screens anywhere raise its
// callbacks and read its record (a QML singleton of the same name).

#include <span>

#include "app/features/capture/capture_records.hpp"
#include "app/window/callback_host.hpp"
#include "app/window/interface_macros.hpp"

namespace quillmark::app {

class CaptureActions : public CallbackHost {
  Q_OBJECT
#define X QM_PROPERTY_DECL
#include "app/features/capture/capture_actions_properties.def"
#undef X

 public:
  using Self = CaptureActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override {
    static constexpr const char* names[] = {
#define X QM_CALLBACK_NAME
#include "app/features/capture/capture_actions_callbacks.def"
#undef X
    };
    return names;
  }
#define X QM_PROPERTY_ACCESS
#include "app/features/capture/capture_actions_properties.def"
#undef X
#define X QM_CALLBACK_INVOKER
#include "app/features/capture/capture_actions_callbacks.def"
#undef X
#define X QM_CALLBACK_INSTALLER
#include "app/features/capture/capture_actions_callbacks.def"
#undef X

 Q_SIGNALS:
#define X QM_PROPERTY_SIGNAL
#include "app/features/capture/capture_actions_properties.def"
#undef X
#define X QM_CALLBACK_SIGNAL
#include "app/features/capture/capture_actions_callbacks.def"
#undef X

 private:
#define X QM_PROPERTY_MEMBER
#include "app/features/capture/capture_actions_properties.def"
#undef X
};

}  // namespace quillmark::app
