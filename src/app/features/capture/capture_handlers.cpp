#include "app/features/capture/capture_handlers.hpp"

#include <cstdlib>
#include <iostream>

#include <QUuid>

#include "app/after_change.hpp"
#include "app/clock.hpp"
#include "app/features/capture/capture_actions.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/window/main_window.hpp"
#include "domain/capture/panel.hpp"
#include "domain/classes/meetings.hpp"

namespace quillmark::app {

namespace cap = domain::capture;

namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// The class whose meeting ended in the last half hour, among the active classes.
std::optional<std::string> class_just_ended(const AppState& state) {
  std::vector<domain::Meeting> meetings;
  for (const auto& c : state.planner.classes) {
    if (c.archived || c.deleted_at) continue;
    for (const auto& m : domain::class_meetings(c)) meetings.push_back(m);
  }
  const auto ended = domain::just_ended(meetings, local_now());
  if (!ended) return std::nullopt;
  return ended->class_item->id;
}

template <class Row>
RowModel* model_of(RowModel* held, QObject* parent) {
  return held != nullptr ? held : RowModel::create<Row>(parent);
}

void close_capture(AppState& state) {
  state.capture.reset();
  state.sheet = SheetId::None;
}

}  // namespace

bool month_first_here() {
  return cap::month_first_from_locale(environment("LC_ALL"), environment("LANG"));
}

void open_capture(MainWindow& window, AppState& state) {
  std::optional<std::string_view> notebook;
  if (state.page == PageId::Notes) notebook = state.class_filter;
  state.capture = cap::open_state(state.planner.classes, notebook, class_just_ended(state));
  after_change(window, state, Changed::QuickAdd);
}

void refresh_capture_panel(MainWindow& window, const AppState& state) {
  if (!state.capture) return;
  const cap::CapturePanel built =
      cap::build_panel(*state.capture, state.planner.classes, clock::to_ms_fn());
  CaptureActions& actions = *window.capture_actions();
  CapturePanel panel = actions.get_capture_panel();
  panel.questions = model_of<CaptureQuestionRow>(panel.questions, &actions);
  panel.suggestions = model_of<CaptureSuggestionRow>(panel.suggestions, &actions);
  panel.class_options = model_of<CaptureOption>(panel.class_options, &actions);
  panel.kind_options = model_of<CaptureOption>(panel.kind_options, &actions);

  std::vector<CaptureQuestionRow> questions;
  for (const auto& q : built.questions) {
    CaptureQuestionRow row{qs(q.field_label), qs(q.prompt), {}, static_cast<int>(q.field)};
    for (const auto& option : q.options) row.options << qs(option);
    questions.push_back(std::move(row));
  }
  std::vector<CaptureSuggestionRow> suggestions;
  for (const auto& s : built.suggestions) {
    suggestions.push_back({qs(s.value_label), qs(s.field_label), static_cast<int>(s.field)});
  }
  const auto options = [](const std::vector<cap::PanelOption>& from) {
    std::vector<CaptureOption> rows;
    for (const auto& [key, label] : from) rows.push_back({qs(key), qs(label)});
    return rows;
  };
  panel.questions->set_rows(questions);
  panel.suggestions->set_rows(suggestions);
  panel.class_options->set_rows(options(built.class_options));
  panel.kind_options->set_rows(options(built.kind_options));
  panel.add_label = qs(built.add_label);
  panel.class_id = qs(built.class_id);
  panel.date_text = qs(built.date_text);
  panel.error = qs(built.error);
  panel.kind = qs(built.kind);
  panel.reminder_line = qs(built.reminder_line);
  panel.text = qs(built.text);
  panel.time_text = qs(built.time_text);
  panel.title = qs(built.title);
  panel.can_add = built.can_add;
  panel.is_note = built.is_note;
  actions.set_capture_panel(panel);
}

void read_capture_text(AppState& state, std::string_view text) {
  if (!state.capture) return;
  cap::read_typed_text(*state.capture, text, state.planner.classes, local_today(),
                       month_first_here());
}

void commit_capture(MainWindow& window, AppState& state) {
  if (!state.capture) return;
  const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  const domain::Instant now = now_ms();
  cap::Commit outcome = cap::commit(*state.capture, local_today(), now, id, clock::to_ms_fn());

  if (auto* refused = std::get_if<cap::Refuse>(&outcome)) {
    state.capture->error = refused->message;
    after_change(window, state, Changed::QuickAdd);
    return;
  }
  if (auto* note = std::get_if<cap::SaveNote>(&outcome)) {
    // A note the device refused stays a draft: the editor must not open a note never stored.
    if (auto saved = state.store.notes().save(note->note); !saved) {
      state.capture->error = cap::save_failed(saved.error().message());
      after_change(window, state, Changed::QuickAdd);
      return;
    }
    close_capture(state);
    // The editor opens the note as stored.
    read_back(state, Changed::Notes);
    for (std::size_t i = 0; i < state.planner.notes.size(); ++i) {
      if (state.planner.notes[i].id != note->note.id) continue;
      open_note(state, i, false);
      state.page = PageId::Notes;
    }
    after_change(window, state, Changed::Notes | Changed::NotesPage | Changed::Page);
    return;
  }
  if (auto* task = std::get_if<cap::SaveTask>(&outcome)) {
    if (auto saved = state.store.tasks().save(task->task, now); !saved) {
      state.capture->error = cap::save_failed(saved.error().message());
      after_change(window, state, Changed::QuickAdd);
      return;
    }
    close_capture(state);
    after_change(window, state, Changed::Tasks | Changed::Page);
  }
}

void capture_return_pressed(MainWindow& window, AppState& state) {
  if (state.capture && cap::return_adds(*state.capture)) commit_capture(window, state);
}

void wire_capture_actions(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  CaptureActions& actions = *window.capture_actions();
  // An edit of the open entry, then its panel; nothing while quick add is closed.
  const auto edit = [weak, cell](std::function<void(cap::CaptureState&)> change) {
    with_state(weak, cell, [change = std::move(change)](MainWindow& w, AppState& s) {
      if (!s.capture) return;
      change(*s.capture);
      after_change(w, s, Changed::QuickAdd);
    });
  };
  actions.on_capture_text_edited(&window, [weak, cell](const QString& text) {
    with_state(weak, cell, [t = text.toStdString()](MainWindow& w, AppState& s) {
      read_capture_text(s, t);
      after_change(w, s, Changed::QuickAdd);
    });
  });
  actions.on_capture_set_text(&window, [edit](const QString& text) {
    edit([t = text.toStdString()](cap::CaptureState& c) {
      cap::dispatch(c, cap::draft::SetTitle{t});
    });
  });
  actions.on_capture_choose_kind(&window, [edit](const QString& key) {
    edit([k = key.toStdString()](cap::CaptureState& c) { cap::pick_kind(c, k); });
  });
  actions.on_capture_choose_class(&window, [edit](const QString& id) {
    edit([i = id.toStdString()](cap::CaptureState& c) { cap::pick_class(c, i); });
  });
  actions.on_capture_set_day(&window, [edit](const QString& text) {
    edit([t = text.toStdString()](cap::CaptureState& c) { cap::edit_date(c, t, local_today()); });
  });
  actions.on_capture_set_time(&window, [edit](const QString& text) {
    edit([t = text.toStdString()](cap::CaptureState& c) { cap::edit_time(c, t); });
  });
  actions.on_capture_accept_field(&window, [edit](int field) {
    edit([field](cap::CaptureState& c) { cap::keep_suggestion(c, field); });
  });
  actions.on_capture_field_action(&window, [edit](int field) {
    edit([field](cap::CaptureState& c) { cap::drop_suggestion(c, field); });
  });
  actions.on_capture_choose_option(&window, [edit](int field, int option) {
    edit([field, option](cap::CaptureState& c) { cap::pick_option(c, field, option); });
  });
  actions.on_capture_commit(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { commit_capture(w, s); });
  });
  actions.on_capture_return_pressed(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { capture_return_pressed(w, s); });
  });
}

void register_capture_builders(ViewBuilders& builders) {
  builders.add("quick add", Changed::QuickAdd | Changed::Classes, refresh_capture_panel);
}

}  // namespace quillmark::app
