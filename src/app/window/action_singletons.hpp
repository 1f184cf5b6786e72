#pragma once
// The window's action singletons: each carries the callbacks of one feature of the application
// and the one record through which that feature shows its state. Screens anywhere in the window
// raise their callbacks and read their record directly (QML singletons of the same names).

#include <span>

#include "app/window/callback_host.hpp"
#include "app/window/callback_tables.hpp"
#include "app/window/interface_macros.hpp"
#include "app/window/property_tables.hpp"

namespace quillmark::app {

// One action singleton from its two tables, QM_<TABLE>_PROPERTIES and QM_<TABLE>_CALLBACKS. The
// base is spelt in full so that the QML type description finds it.
#define QM_ACTION_SINGLETON(Name, TABLE)                                                 \
  class Name : public quillmark::app::CallbackHost {                                     \
    Q_OBJECT                                                                             \
    QM_##TABLE##_PROPERTIES(QM_PROPERTY_DECL)                                            \
                                                                                         \
   public:                                                                               \
    using Self = Name;                                                                   \
    using CallbackHost::CallbackHost;                                                    \
    std::span<const char* const> callback_names() const override {                       \
      static constexpr const char* names[] = {QM_##TABLE##_CALLBACKS(QM_CALLBACK_NAME)}; \
      return names;                                                                      \
    }                                                                                    \
    QM_##TABLE##_PROPERTIES(QM_PROPERTY_ACCESS)                                          \
    QM_##TABLE##_CALLBACKS(QM_CALLBACK_INVOKER)                                          \
    QM_##TABLE##_CALLBACKS(QM_CALLBACK_INSTALLER)                                        \
                                                                                         \
   Q_SIGNALS:                                                                            \
    QM_##TABLE##_PROPERTIES(QM_PROPERTY_SIGNAL)                                          \
    QM_##TABLE##_CALLBACKS(QM_CALLBACK_SIGNAL)                                           \
                                                                                         \
   private:                                                                              \
    QM_##TABLE##_PROPERTIES(QM_PROPERTY_MEMBER)                                          \
  };

// The quick-add panel's callbacks and its record.
QM_ACTION_SINGLETON(CaptureActions, CAPTURE_ACTIONS)
// The handout import's callbacks and its review record.
QM_ACTION_SINGLETON(HandoutActions, HANDOUT_ACTIONS)
// Tidy this note, study this note and the quick task from a note.
QM_ACTION_SINGLETON(NoteToolsActions, NOTE_TOOLS_ACTIONS)
// The pasted timetable and its review.
QM_ACTION_SINGLETON(TimetablePasteActions, TIMETABLE_PASTE_ACTIONS)
// Reminder, e-mail, review, clear-data and undo-restore settings.
QM_ACTION_SINGLETON(ProfileMoreActions, PROFILE_MORE_ACTIONS)
// The task sheet.
QM_ACTION_SINGLETON(TaskDetailActions, TASK_DETAIL_ACTIONS)
// The semester-dates prompt.
QM_ACTION_SINGLETON(TermDatesActions, TERM_DATES_ACTIONS)
// The after-class card, follow-ups and quotes of the Today page.
QM_ACTION_SINGLETON(TodayExtrasActions, TODAY_EXTRAS_ACTIONS)

// Two flags that only the demo harness sets.
class DemoFlags : public QObject {
  Q_OBJECT
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_DECL)

 public:
  using QObject::QObject;
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_ACCESS)

 signals:
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_SIGNAL)

 private:
  QM_DEMO_FLAGS_PROPERTIES(QM_PROPERTY_MEMBER)
};

}  // namespace quillmark::app
