/*
 * Turns the open handout import into the review record on display: class choices, one row per
 * dated item, hints that depend on the import's state, and the save label. refresh_review_model
 * starts from a copy of the record already published, fills it from state.handout and publishes it
 * again only when it differs. The helpers before it each turn one part of a candidate into display
 * text, and nothing here changes the import itself.
 */
#include "app/features/imports/handout_actions_models.hpp"

#include <string>

#include "app/composition/main_window.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/imports/handout_actions.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/calendar.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app::handout {

namespace dh = domain::handout;

namespace {

std::string handout_kind_label(domain::TaskKind kind) {
  switch (kind) {
    case domain::TaskKind::Quiz: return "Quiz";
    case domain::TaskKind::Exam: return "Exam";
    default: return "Assignment";
  }
}

// Counts minutes from midnight for format_minutes, so 14:30 is passed as 14 * 60 + 30 = 870; a
// candidate without a time gives an empty text.
std::string time_text(const std::optional<domain::TimeOfDay>& time) {
  if (!time) return {};
  return "at " + domain::format_minutes(time->hour * 60 + time->minute);
}

std::string quoted_source(const dh::Candidate& c) {
  return "Page " + std::to_string(c.page) + ": \u201c" + c.line + "\u201d";
}

}  // namespace

void refresh_review_model(MainWindow& window, const AppState& state) {
  if (!state.handout) return;
  const HandoutImport& h = *state.handout;
  HandoutActions& actions = *window.handout_actions();
  HandoutReview record = actions.get_handout_review();
  // The copied record still carries the list models of earlier calls, so they are created once and
  // later calls only replace their rows.
  if (record.class_options == nullptr) {
    record.class_options = RowModel::create<HandoutClassOption>(&actions);
  }
  if (record.rows == nullptr) record.rows = RowModel::create<HandoutCandidateEntry>(&actions);

  // The empty id of the first choice matches the empty class_id of an import without a class.
  std::vector<HandoutClassOption> options{{QString(), QStringLiteral("No class")}};
  for (const domain::ClassItem* c : current_classes(state.planner)) {
    options.push_back({qs(c->id), qs(c->name)});
  }
  record.class_options->set_rows(options);

  std::vector<HandoutCandidateEntry> rows;
  rows.reserve(h.items.size());
  int ticked = 0;
  for (const HandoutReviewItem& item : h.items) {
    const dh::Candidate& c = item.candidate;
    rows.push_back({qs(item.due_text), qs(handout_kind_label(c.kind)), qs(quoted_source(c)),
                    qs(time_text(c.time)), qs(c.title), c.needs_date, item.include});
    if (item.include) ++ticked;
  }
  record.rows->set_rows(rows);

  // The order of the tests counts: without a class no format can be saved, so that hint comes
  // first, and an empty format is handled before format_detected is looked at.
  if (h.class_id.empty()) {
    record.format_hint = QStringLiteral("Choose a class to save its format.");
  } else if (h.format.empty()) {
    record.format_hint = QStringLiteral(
        "QuillMark couldn't confirm the format. Choose one now or edit the class later.");
  } else if (h.format_detected) {
    record.format_hint =
        QStringLiteral("Detected from the handout. Change it if the handout is unclear.");
  } else {
    record.format_hint = QStringLiteral("You can change this later in Edit Class.");
  }
  if (h.items.empty()) {
    record.summary =
        QStringLiteral("No dated work was found. The text can still be saved as a note.");
  } else if (h.items.size() == 1) {
    record.summary = QStringLiteral("Found 1 item");
  } else {
    record.summary = qs("Found " + std::to_string(h.items.size()) + " items");
  }
  // Measured on the body built from the analysed pages, not on h.text; a body of exactly 20,000
  // units still gets the plain hint.
  const std::string body = dh::note_body(h.pages);
  record.note_hint =
      domain::utf16_length(body) > kNoteBodyLimit
          ? QStringLiteral(
                "This handout is longer than a note can hold: the note keeps its first "
                "part, and only that part is searchable.")
          : QStringLiteral("The text is saved as a note, so the handout stays searchable.");
  // Three ticked rows give "Save 3 + note"; none gives "Save note".
  record.save_label =
      ticked > 0 ? qs("Save " + std::to_string(ticked) + " + note") : QStringLiteral("Save note");
  record.class_id = qs(h.class_id);
  record.format = qs(h.format);
  record.message = qs(h.message.text);
  record.message_count = domain::occasion_of(h.message.given);
  record.text = qs(h.text);
  record.title = qs(h.title);
  record.reading = h.reading;
  record.reviewing = h.reviewing;
  if (!(record == actions.get_handout_review())) actions.set_handout_review(record);
}

}  // namespace quillmark::app::handout
