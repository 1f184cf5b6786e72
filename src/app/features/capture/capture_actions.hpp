#pragma once
// The quick-add panel's callbacks and its record.
// An action singleton of the window: screens anywhere raise its
// callbacks and read its record (a QML singleton of the same name).

#include <span>

#include "app/features/capture/capture_actions_callbacks.hpp"
#include "app/features/capture/capture_actions_properties.hpp"
#include "app/features/capture/capture_records.hpp"
#include "app/window/records/callback_host.hpp"
#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// The base is spelt in full so that the QML type description finds it.
class CaptureActions : public quillmark::app::CallbackHost {
  Q_OBJECT

  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 public:
  using Self = CaptureActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override {
    static constexpr const char* names[] = {QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
    return names;
  }
  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_CAPTURE_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 private:
  QM_CAPTURE_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
