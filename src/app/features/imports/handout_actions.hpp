#pragma once
// The handout import's callbacks and its review record.
// An action singleton of the window: screens anywhere raise its
// callbacks and read its record (a QML singleton of the same name).

#include <span>

#include "app/features/imports/handout_actions_callbacks.hpp"
#include "app/features/imports/handout_actions_properties.hpp"
#include "app/features/imports/imports_records.hpp"
#include "app/window/records/callback_host.hpp"
#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// The base is spelt in full so that the QML type description finds it.
class HandoutActions : public quillmark::app::CallbackHost {
  Q_OBJECT

  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 public:
  using Self = HandoutActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override {
    static constexpr const char* names[] = {QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
    return names;
  }
  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_HANDOUT_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 private:
  QM_HANDOUT_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
