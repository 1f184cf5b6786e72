/*
 * Declares the values that carry the task sheet from C++ to QML: one large record for the task and
 * four small row types for its lists. Each type names its fields once in an X-macro list, which is
 * expanded first into properties and then into members, so the two cannot drift apart. The builder
 * fills the row types, places them in the RowModel fields of the large record, and sets that
 * record on the window. The defaulted comparisons let an unchanged record be recognised.
 */
#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/record_mirror.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// A checklist step of the open task.
struct DetailStep {
  // Q_GADGET leaves the access private, so the `public:` before the members is needed even in a
  // struct.
  Q_GADGET
  QML_VALUE_TYPE(detailStep)
#define QM_DETAIL_STEP_FIELDS(X) \
  X(QString, title, title)       \
  X(bool, done, done)
  QM_DETAIL_STEP_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_DETAIL_STEP_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const DetailStep&) const = default;
};
// The builder makes this row with from_domain, while it fills the other three row types field by
// field.
QM_RECORD_MIRRORS(DetailStep, QM_DETAIL_STEP_FIELDS)

// A chip of "Warn me early": its lead in minutes and whether it is chosen.
struct LeadChip {
  // The builder fills this with braces, by position: label, minutes, on. A new field belongs at
  // the end of the list, or that call must change with it.
  Q_GADGET
  QML_VALUE_TYPE(leadChip)
#define QM_LEAD_CHIP_FIELDS(X) \
  X(QString, label, label)     \
  X(int, minutes, minutes)     \
  X(bool, on, on)
  QM_LEAD_CHIP_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_LEAD_CHIP_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const LeadChip&) const = default;
};

// One line of text in a list (snooze choices, suggested blocks).
struct TextLine {
  // The row holds no id or number, so a snooze choice can be told apart just by its position in
  // the list.
  Q_GADGET
  QML_VALUE_TYPE(textLine)
#define QM_TEXT_LINE_FIELDS(X) X(QString, text, text)
  QM_TEXT_LINE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TEXT_LINE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TextLine&) const = default;
};

// A planned study block or a note, by id, with the words that show it.
struct IdLabel {
  // Both fields are QString and are filled by position, so swapping them here would still compile
  // and would put ids on the screen.
  Q_GADGET
  QML_VALUE_TYPE(idLabel)
#define QM_ID_LABEL_FIELDS(X) \
  X(QString, id, id)          \
  X(QString, label, label)
  QM_ID_LABEL_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_ID_LABEL_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const IdLabel&) const = default;
};

// The task sheet: one task in full. List fields hold rows updated in place, so the sheet's
// repeated items keep their state across rebuilds.
struct TaskDetail {
  // In each X entry the second name is the property QML reads and the third is the C++ member, so
  // renaming typeText affects QML while renaming type_text affects the builder. A new field also
  // needs an assignment in build_task_detail: that function starts from a copy of the last record,
  // so a field it does not set would keep the value of the task shown before.
  Q_GADGET
  QML_VALUE_TYPE(taskDetail)
#define QM_TASK_DETAIL_FIELDS(X)                              \
  X(QString, id, id)                                          \
  X(QString, title, title)                                    \
  X(QString, typeText, type_text)                             \
  X(QString, body, body)                                      \
  X(QString, classId, class_id)                               \
  X(QString, className, class_name)                           \
  X(int, classColor, class_color)                             \
  X(bool, classArchived, class_archived)                      \
  X(bool, done, done)                                         \
  X(bool, canStudy, can_study)                                \
  X(quillmark::app::RowModel*, subtasks, subtasks)            \
  X(QString, subtaskProgress, subtask_progress)               \
  X(QString, statusText, status_text)                         \
  X(int, statusCount, status_count)                           \
  X(QString, dueLine, due_line)                               \
  X(bool, dueUrgent, due_urgent)                              \
  X(QString, deadlineText, deadline_text)                     \
  X(bool, hasDeadline, has_deadline)                          \
  X(QString, focusedText, focused_text)                       \
  X(QString, reminderStatus, reminder_status)                 \
  X(quillmark::app::RowModel*, leads, leads)                  \
  X(QString, leadText, lead_text)                             \
  X(QString, snoozedText, snoozed_text)                       \
  X(bool, nudgeOn, nudge_on)                                  \
  X(bool, nudgeActive, nudge_active)                          \
  X(QString, reminderSummary, reminder_summary)               \
  X(quillmark::app::RowModel*, snoozeChoices, snooze_choices) \
  X(bool, prepVisible, prep_visible)                          \
  X(QString, prepCountdown, prep_countdown)                   \
  X(QString, prepPlanText, prep_plan_text)                    \
  X(double, prepProgress, prep_progress)                      \
  X(QString, prepProgressText, prep_progress_text)            \
  X(bool, prepOnChecklist, prep_on_checklist)                 \
  X(bool, prepCanAdd, prep_can_add)                           \
  X(QString, prepStudyOn, prep_study_on)                      \
  X(QString, planDate, plan_date)                             \
  X(QString, planAction, plan_action)                         \
  X(QString, plannedText, planned_text)                       \
  X(QString, studyTypicalText, study_typical_text)            \
  X(QString, studyReserveText, study_reserve_text)            \
  X(QString, studyWhy, study_why)                             \
  X(QString, studyOverrideText, study_override_text)          \
  X(bool, studyOverridden, study_overridden)                  \
  X(QString, studyRemainingText, study_remaining_text)        \
  X(bool, studyEditing, study_editing)                        \
  X(QString, studyDraft, study_draft)                         \
  X(quillmark::app::RowModel*, blocks, blocks)                \
  X(bool, canPlanBlocks, can_plan_blocks)                     \
  X(bool, proposalOpen, proposal_open)                        \
  X(bool, hasProposals, has_proposals)                        \
  X(QString, proposalText, proposal_text)                     \
  X(quillmark::app::RowModel*, proposals, proposals)          \
  X(quillmark::app::RowModel*, linkedNotes, linked_notes)     \
  X(quillmark::app::RowModel*, linkChoices, link_choices)
  QM_TASK_DETAIL_FIELDS(QM_GADGET_PROPERTY)

 public:
  // The RowModel fields are plain pointers, so the comparison below looks at which model is held,
  // not at its rows. Rows changed in place leave two records equal, and such a change has to reach
  // the view through the model itself.
  QM_TASK_DETAIL_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TaskDetail&) const = default;
};

}  // namespace quillmark::app
