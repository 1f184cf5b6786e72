#include "app/features/features.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/features/notes/note_handlers.hpp"

namespace quillmark::app {
namespace {

using testing::AppFixture;
using testing::note;
using testing::task;

using Wiring = AppFixture;

TEST_F(Wiring, EachFeatureAnswersItsCallbacksOnceAndLeavesTheRestUnwired) {
  wire_all_features(*window, cell);
  std::set<std::string> wired;
  qsizetype total = 0;
  for (CallbackHost* host : window->callback_hosts()) {
    for (const char* name : host->callback_names()) {
      ++total;
      const int handlers = host->handler_count(name);
      EXPECT_LE(handlers, 1) << name << " is answered by two features";
      if (handlers == 1) wired.insert(name);
    }
  }
  // clang-format off
  EXPECT_EQ(wired, (std::set<std::string>{
      "handleMessage", "goToPage", "openNewMenu", "closeSheet",
      "shortcutKey", "undo", "dismissUndo", "completeTaskSoon",
      "noteFieldEdited", "setOpenAtLogin", "toggleTaskDone", "taskListChoice",
      "taskListShow", "editTask", "taskFieldEdited", "taskFormChoice",
      "chooseDuePreset", "addSubtask", "toggleSubtask", "removeSubtask",
      "saveTask", "deleteTask", "openTask", "toggleOpenTaskDone",
      "deleteOpenTask", "addChecklistItem", "toggleChecklistItem", "setTaskReminder",
      "toggleReminderLead", "snoozeTask", "clearSnooze", "estimateDuration",
      "estimateTextEdited", "saveEstimate", "cancelEstimateEdit", "clearEstimateOverride",
      "suggestStudyPlan", "acceptStudyPlan", "updateStudyBlock", "clearStudyEdit",
      "addExamPrep", "planExamPrep", "workDayTextEdited", "saveWorkDay",
      "clearWorkDay", "linkNote", "unlinkNote", "openTaskNote",
      "newTaskNote", "openTaskNotebook", "openAfterClass", "dismissAfterClass",
      "showNextClass", "openCheckIn", "skipFollowUp", "planStudyFor",
      "editQuotes", "quotesTextEdited", "saveQuotes", "cancelQuotesEdit",
      "openClassNotebook",
      "saveNote", "closeNote", "toggleNoteCheck", "setNoteClass",
      "setNoteReading", "searchNotes", "openClassNotes", "setNotesLayout",
      "newNote", "selectNote", "exportNoteWord", "printNote",
      "deleteNote", "openNoteLink", "applyNoteFormat", "noteTableTab",
      "noteCursorMoved", "openTidy", "applyTidy", "undoTidy",
      "newNoteInClass", "openQuickTask", "quickTaskFieldEdited", "saveQuickTask",
      "openToolLink", "typeFocusMinutes", "setFocusMinutes", "setFocusUseRounds",
      "setFocusRoundMinutes", "setFocusRounds", "chooseFocusSound", "startFocus",
      "pauseResumeFocus", "stopFocus", "resetFocus", "completeFocusTask",
      "setFocusOverlay", "profileFieldEdited", "archiveTerm", "setDarkTheme",
      "setAccent", "setAttentionDays", "setQuietHoursEnabled", "setPostClassNudge",
      "saveProfile", "chooseProfilePhoto", "removeProfilePhoto", "restoreDeleted",
      "deleteForever", "emptyRecentlyDeleted", "exportBackup", "chooseBackupToRestore",
      "setRestoreMerge", "restoreBackup", "quietHoursEdited", "setClearDataConfirm",
      "setDeleteAccountConfirm", "setReviewRating", "reviewTextEdited", "closeReview",
      "exportCalendar", "clearData", "undoRestore", "dismissUndoRestore",
      "signInLinkEdited", "setPlannerOnDevice", "openAccountPlanner", "startBrowserSignIn",
      "submitSignInLink", "signOut", "captureTextEdited",
      "captureSetText", "captureSetDay", "captureSetTime", "captureChooseKind",
      "captureChooseClass",
      "captureAcceptField", "captureChooseOption", "captureFieldAction", "captureReturnPressed",
      "captureCommit", "importCalendarFile", "importScheduleFile", "setImportOption",
      "confirmImport", "cancelImport", "feedAddressEdited", "addCalendarFeed",
      "refreshCalendarFeed", "removeCalendarFeed", "calendarFeedsReady", "toggleImportItem",
      "open", "textEdited", "useExample", "review", "back", "groupingToggled", "rowToggled",
      "cellEdited", "addSelected", "termDatesEdited",
      "acceptTermDates", "declineTermDates",
      // classes, grades and the week
      "editClass", "saveClass", "deleteClass", "classFieldEdited",
      "classChoiceEdited", "chooseClassColor", "setClassReminderMinutes", "toggleClassFlag",
      "addMeeting", "removeMeeting", "toggleMeetingDay", "meetingFieldEdited",
      "openMeetingLink", "openAddGrade", "editGrade", "saveGrade",
      "deleteGrade", "deleteGradeById", "gradeFieldEdited", "chooseGradeClass",
      "chooseGradeKind", "useRemainingWeight", "selectGradesClass", "setGradeGoal",
      "exportGradeReport", "setGradingScale", "addScaleBand", "scaleBandEdited",
      "removeScaleBand", "chooseScalePreset", "shiftWeekPage", "openClassDetail",
      "closeWeekDetail", "logFollowUpGrade",
      "openPings", "markPingsRead",
      // between features
      "openNewEntry", "openOrCreateTask", "toggleTheme", "loadSamplePlanner",
      "focusOnFormTask", "focusOnOpenTask", "deferItem", "afterClassAddTask",
      // the Tasks page
      "clearTaskFilters",
      // the handout import
      "handoutOpen", "handoutChooseFile", "handoutTextEdited", "handoutAnalyzeText",
      "handoutFieldEdited", "handoutItemEdited", "handoutToggleItem", "handoutCancelEdit",
      "handoutSave", "handoutTextReady",
      // study this note
      "openStudySheet", "studySearchEdited", "takeTodaysNote",
      // the Today page's day
      "shiftWeek", "setWeek",
      // updates
      "checkForUpdates", "downloadUpdate", "updateResultReady",
      // the web account
      "loadEmailPrefs", "toggleEmailPref", "sendReview", "deleteAccount", "webRepliesReady"
  }));
  // clang-format on
  EXPECT_EQ(window->unwired_callbacks().size(), total - static_cast<qsizetype>(wired.size()));

  // Wiring again replaces every handler rather than adding a second one.
  wire_all_features(*window, cell);
  EXPECT_EQ(window->unwired_callbacks().size(), total - static_cast<qsizetype>(wired.size()));
}

using AfterChange = AppFixture;

TEST_F(AfterChange, StoredChangesReloadAndRebuildWhatShowsThem) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab")}, {note("n1", "Lecture", "body")});
  auto state = cell->borrow_mut();
  // Written behind the loaded planner, as another handler's write would be.
  ASSERT_TRUE(state->store.tasks().set_done("t1", true, 5).has_value());

  struct Case {
    Changed changed;
    int badge;  // open tasks shown after the change
  };
  // A change that stored nothing does not reload: the badge still shows the old planner.
  for (const auto& c : {Case{Changed::Undo, 2}, Case{Changed::Tasks, 1}}) {
    after_change(*window, *state, c.changed);
    EXPECT_EQ(window->get_tasks_badge_count(), c.badge) << static_cast<int>(c.changed);
  }

  open_note(*state, 0, false);
  state->note_draft->body = "edited";
  EXPECT_EQ(window->get_open_note().body, "");
  after_change(*window, *state, Changed::Tasks);  // not a notes change: the note is not rebuilt
  EXPECT_EQ(window->get_open_note().body, "");
  after_change(*window, *state, Changed::Notes);
  EXPECT_EQ(window->get_open_note().body, "edited");

  state->page = PageId::Settings;
  state->settings_status = "status";
  after_change(*window, *state, Changed::Page | Changed::Settings);
  EXPECT_EQ(window->get_page(), static_cast<int>(PageId::Settings));
  EXPECT_EQ(window->get_sign_in_state().settings_error, "status");
}

}  // namespace
}  // namespace quillmark::app
