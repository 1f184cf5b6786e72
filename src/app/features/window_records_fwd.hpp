#pragma once
// The window's record types by name only, so that its header needs none of them whole.

namespace quillmark::app {

// shell
struct ProfileView;
struct NewMenuEntry;
struct NewMenu;
// today
struct TodayView;
struct TodayExtrasPanel;
// tasks
struct TaskList;
// task_detail
struct TaskDetail;
// task_form
struct TaskForm;
// capture
struct CapturePanel;
// notes
struct ReaderBlock;
struct OpenNote;
struct NoteStatus;
struct NotebookEntry;
struct NoteEntry;
struct NotebookHeader;
struct NotesHome;
struct TidyDiffRow;
struct StudyRow;
struct ClassCard;
struct RecentNoteRow;
struct NoteTools;
// grades
struct GradeForm;
struct ScaleEditor;
struct ScaleRow;
struct GradesView;
// week
struct WeekView;
struct ClassDetail;
// focus
struct FocusView;
// settings
struct RecentlyDeleted;
struct RestorePlan;
struct ReminderSettings;
struct TermPrompt;
// account
struct SignInState;
// imports
struct SavedFeedRow;
struct FeedReviewRow;
struct HandoutReview;
struct ImportPreview;
// classes
struct ClassRow;
struct ClassForm;
struct TimetablePasteState;

}  // namespace quillmark::app
