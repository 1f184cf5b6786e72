#pragma once
// The semester-dates prompt.
// An action singleton of the window: screens anywhere raise its
// callbacks and read its record (a QML singleton of the same name).

#include <span>

#include "app/features/classes/classes_records.hpp"
#include "app/features/classes/term_dates_actions_callbacks.hpp"
#include "app/features/classes/term_dates_actions_properties.hpp"
#include "app/window/records/callback_host.hpp"
#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// The base is spelt in full so that the QML type description finds it.
class TermDatesActions : public quillmark::app::CallbackHost {
  Q_OBJECT

  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 public:
  using Self = TermDatesActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override {
    static constexpr const char* names[] = {QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
    return names;
  }
  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_TERM_DATES_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 private:
  QM_TERM_DATES_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
