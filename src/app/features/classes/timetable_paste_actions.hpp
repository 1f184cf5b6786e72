#pragma once
// The pasted timetable and its review.
// An action singleton of the window: screens anywhere raise its
// callbacks and read its record (a QML singleton of the same name).

#include <span>

#include "app/features/classes/classes_records.hpp"
#include "app/features/classes/timetable_paste_actions_callbacks.hpp"
#include "app/features/classes/timetable_paste_actions_properties.hpp"
#include "app/window/records/callback_host.hpp"
#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// The base is spelt in full so that the QML type description finds it.
class TimetablePasteActions : public quillmark::app::CallbackHost {
  Q_OBJECT

  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_DECL)

 signals:
  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_SIGNAL)
  QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_SIGNAL)

 public:
  using Self = TimetablePasteActions;
  using CallbackHost::CallbackHost;
  std::span<const char* const> callback_names() const override {
    static constexpr const char* names[] = {QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_NAME)};
    return names;
  }
  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_ACCESS)
  QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_INVOKER)
  QM_TIMETABLE_PASTE_ACTIONS_CALLBACKS(QM_CALLBACK_INSTALLER)

 private:
  QM_TIMETABLE_PASTE_ACTIONS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
