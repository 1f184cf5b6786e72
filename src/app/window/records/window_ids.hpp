#pragma once
// The two selectors of the window: which page fills the page area and which sheet or overlay
// sits above it. Both are one byte; a value the window does not know shows nothing. Each sits in
// a namespace of its own (a namespace has one meta-object) and is the QML enum of the same name.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <cstdint>

namespace quillmark::app {

namespace page_ids {
Q_NAMESPACE
QML_NAMED_ELEMENT(PageId)

enum class PageId : std::uint8_t {
  Today = 0,
  Notes = 1,
  Tasks = 2,
  Grades = 3,
  Settings = 4,
  About = 5,
  RecentlyDeleted = 6,
  Week = 7,
};
Q_ENUM_NS(PageId)
}  // namespace page_ids

namespace sheet_ids {
Q_NAMESPACE
QML_NAMED_ELEMENT(SheetId)

enum class SheetId : std::uint8_t {
  None = 0,
  NewMenu = 1,
  ClassFormSheet = 2,
  TaskFormSheet = 3,
  AddGradeSheet = 4,
  RestoreBackupDialog = 5,
  FocusSession = 6,
  ClassDetailSheet = 7,
  RecentPingsSheet = 8,
  TaskDetailSheet = 9,
  ClassCheckInSheet = 10,
  QuickAddSheet = 11,
  TermDatesPrompt = 12,
  TimetableImportSheet = 13,
  TidyNoteSheet = 14,
  QuickReminderSheet = 15,
  HandoutImportSheet = 16,
  StudyThisNoteSheet = 17,
};
Q_ENUM_NS(SheetId)
}  // namespace sheet_ids

using page_ids::PageId;
using sheet_ids::SheetId;

}  // namespace quillmark::app
