// The window's interface without its view: one handler per callback, invokers, and properties
// that notify only when their value really changes.

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <cmath>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace window_interface_test {

// Connects a do-nothing receiver to a callback by name, the way a handler would be installed.
class Sink : public QObject {
  Q_OBJECT

 public slots:
  // Takes no arguments because Qt lets a slot accept fewer than the signal sends, so this one slot
  // fits a callback of whatever signature. The connecting code finds it by the text "take()", so a
  // new name or parameter here has to be matched there.
  void take() {}
};

// Searches the host's meta-object from index 0, inherited methods included, and stops at the first
// signal with the given name. FAIL returns only from this helper, so after an unknown name the
// calling test is marked failed but carries on.
void connect_by_name(CallbackHost& host, const char* name, Sink& sink) {
  const QMetaObject* meta = host.metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == name) {
      // Connections are not made unique, so calling this twice for one name leaves two handlers on
      // it. The check of a second handler depends on that.
      QObject::connect(&host, method, &sink,
                       sink.metaObject()->method(sink.metaObject()->indexOfSlot("take()")));
      return;
    }
  }
  FAIL() << "no callback " << name;
}

TEST(WindowCallbacks, EveryCallbackIsListedUntilItHasExactlyOneHandler) {
  MainWindow window;
  Sink sink;
  qsizetype total = 0;
  for (CallbackHost* host : window.callback_hosts()) {
    // The names are the host's own signals other than its properties' notifications.
    const QMetaObject* meta = host->metaObject();
    std::set<std::string> signals_of_host;
    // Starting at methodOffset leaves out inherited signals such as QObject's destroyed, which
    // would otherwise have to appear among the callback names.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() == QMetaMethod::Signal)
        signals_of_host.insert(method.name().toStdString());
    }
    // What remains after the notify signals are erased should be callbacks only. A plain signal
    // added to a host without being listed as a callback therefore fails the comparison below.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      const QMetaProperty property = meta->property(i);
      if (property.hasNotifySignal())
        signals_of_host.erase(property.notifySignal().name().toStdString());
    }
    const std::span<const char* const> names = host->callback_names();
    // Sets ignore order and repeats, so a name listed twice passes here; the uniqueness test
    // catches it.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), signals_of_host)
        << meta->className();
    total += static_cast<qsizetype>(names.size());
  }
  // Without this, an empty list of hosts would give 0 unwired callbacks out of 0 and the test
  // would pass having checked nothing.
  EXPECT_GT(total, 0);
  EXPECT_EQ(window.unwired_callbacks().size(), total);

  for (CallbackHost* host : window.callback_hosts())
    for (const char* name : host->callback_names()) connect_by_name(*host, name, sink);
  EXPECT_TRUE(window.unwired_callbacks().isEmpty())
      << window.unwired_callbacks().join(u", "_qs).toStdString();

  // A second handler on one callback is as wrong as none.
  connect_by_name(*window.task_detail_actions(), "openTask", sink);
  // The loop above gave openTask its first handler and this call a second, so it alone returns to
  // the list, written as the host's class name, a dot and the callback.
  EXPECT_EQ(window.unwired_callbacks(), QStringList{u"TaskDetailActions.openTask"_qs});
}

TEST(WindowCallbacks, CallbackNamesAreSignalsAndUnique) {
  MainWindow window;
  for (CallbackHost* host : window.callback_hosts()) {
    std::set<std::string> seen;
    for (const char* name : host->callback_names()) {
      EXPECT_TRUE(seen.insert(name).second) << name;
      EXPECT_EQ(host->handler_count(name), 0) << name;
    }
  }
  // -1 means the window has no such callback, as distinct from 0 for a known callback with no
  // handler yet.
  EXPECT_EQ(window.handler_count("noSuchCallback"), -1);
}

TEST(WindowCallbacks, InstallingAgainReplacesTheHandler) {
  MainWindow window;
  std::vector<std::string> calls;
  window.on_go_to_page(&window,
                       [&](int page) { calls.push_back("first " + std::to_string(page)); });
  window.on_go_to_page(&window,
                       [&](int page) { calls.push_back("second " + std::to_string(page)); });
  EXPECT_EQ(window.handler_count("goToPage"), 1);
  // The handler receives the enum as its int, 3 for Grades. Had the first handler survived the
  // second install, calls would also hold "first 3".
  window.invoke_go_to_page(PageId::Grades);
  EXPECT_EQ(calls, (std::vector<std::string>{"second 3"}));
}

TEST(WindowCallbacks, InvokingWithoutHandlerDoesNothingAndYieldsDefaults) {
  MainWindow window;
  window.invoke_handle_message(u"show"_qs);  // no handler: silent
  EXPECT_FALSE(window.invoke_shortcut_key(u"n"_qs, true, false, false, false));
  // With no handler the result is a default-constructed edit, not the text and cursor passed in,
  // so a caller can't take it for an unchanged note.
  const NoteTableEdit edit = window.invoke_note_table_tab(u"| a |"_qs, 2, false);
  EXPECT_EQ(edit, NoteTableEdit{});
}

TEST(WindowCallbacks, HandlersReceiveArgumentsAndReturnResults) {
  MainWindow window;
  QString seen;
  window.on_shortcut_key(
      &window, [&](const QString& text, bool control, bool shift, bool alt, bool meta) {
        // Each flag adds its own suffix in a fixed order, so swapped arguments show up: control,
        // shift and meta without alt must give "k+c+s+m".
        seen = text + (control ? u"+c"_qs : QString()) + (shift ? u"+s"_qs : QString()) +
               (alt ? u"+a"_qs : QString()) + (meta ? u"+m"_qs : QString());
        return text == u"\x1b"_qs;
      });
  EXPECT_TRUE(window.invoke_shortcut_key(u"\x1b"_qs, false, false, false, false));
  EXPECT_FALSE(window.invoke_shortcut_key(u"k"_qs, true, true, false, true));
  EXPECT_EQ(seen, u"k+c+s+m"_qs);

  window.on_note_table_tab(&window, [](const QString& body, int cursor, bool backwards) {
    return NoteTableEdit{body + u"|"_qs, backwards ? cursor - 1 : cursor + 1};
  });
  // Going backwards from cursor 4 gives 3, and "a" gains a bar to become "a|".
  EXPECT_EQ(window.invoke_note_table_tab(u"a"_qs, 4, true), (NoteTableEdit{u"a|"_qs, 3}));

  // Starts at -1 so that a handler that never ran can't be mistaken for one that received row 2.
  int row = -1;
  QString key;
  QString value;
  window.on_meeting_field_edited(&window, [&](const QString& k, int r, const QString& v) {
    key = k;
    row = r;
    value = v;
  });
  window.invoke_meeting_field_edited(u"room"_qs, 2, u"B12"_qs);
  EXPECT_EQ(key, u"room"_qs);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(value, u"B12"_qs);
}

TEST(WindowProperties, StartAtTheirDefaults) {
  MainWindow window;
  EXPECT_EQ(window.get_page(), 0);
  EXPECT_EQ(window.get_sheet(), 0);
  EXPECT_EQ(window.get_sync_tone(), u"good"_qs);
  EXPECT_TRUE(window.get_undo_text().isEmpty());
  EXPECT_FALSE(window.get_undo_failed());
  EXPECT_FALSE(window.get_sidebar_expanded());
  for (RowModel* list :
       {window.get_classes(), window.get_archived_classes(), window.get_notebooks(),
        window.get_note_list(), window.get_calendar_feeds(), window.get_feed_review_rows(),
        window.get_scale_rows()}) {
    // Lists start empty but never null; the assertion stops the test before a null one is
    // dereferenced.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 0);
  }
  EXPECT_FALSE(window.demo_flags()->get_scroll_to_end());
  EXPECT_FALSE(window.demo_flags()->get_open());
}

TEST(WindowProperties, EqualValuesNotifyNothing) {
  MainWindow window;
  QSignalSpy text(&window, &MainWindow::undoTextChanged);
  // A null QString compares equal to an empty one, so this first set changes nothing and the
  // single signal comes from "Essay done".
  window.set_undo_text(QString());
  window.set_undo_text(u"Essay done"_qs);
  window.set_undo_text(QString(u"Essay done"_qs));  // a different string, same content
  EXPECT_EQ(text.count(), 1);

  QSignalSpy page(&window, &MainWindow::pageChanged);
  // Only Week notifies: Today is the starting page 0, and 7 is Week again, given as a plain
  // number.
  window.set_page(PageId::Today);
  window.set_page(PageId::Week);
  window.set_page(7);
  EXPECT_EQ(page.count(), 1);

  QSignalSpy flag(&window, &MainWindow::hasProfilePhotoChanged);
  window.set_has_profile_photo(false);
  EXPECT_EQ(flag.count(), 0);
}

TEST(WindowProperties, RecordsCompareFieldByField) {
  MainWindow window;
  QSignalSpy spy(&window, &MainWindow::signInStateChanged);
  SignInState state;
  state.sync_label = u"Synced"_qs;
  state.class_count = 3;
  window.set_sign_in_state(state);
  window.set_sign_in_state(state);
  EXPECT_EQ(spy.count(), 1);
  // One differing field is enough to make the whole record count as changed.
  state.open_at_login = true;
  window.set_sign_in_state(state);
  EXPECT_EQ(spy.count(), 2);
  // A fraction that is not a number never equals the stored one.
  state.term_fraction = std::numeric_limits<float>::quiet_NaN();
  // Both of these sets notify, taking the count from 2 to 4. The second passes an identical
  // record, but NaN is unequal even to itself, so repeating such a record signals each time.
  window.set_sign_in_state(state);
  window.set_sign_in_state(state);
  EXPECT_EQ(spy.count(), 4);
}

TEST(WindowProperties, ListsAndImagesCompareByIdentity) {
  MainWindow window;
  RowModel* blocks = RowModel::create<ReaderBlock>(&window);
  OpenNote note;
  note.id = u"n1"_qs;
  note.title = u"Cells"_qs;
  note.blocks = blocks;
  QSignalSpy note_spy(&window, &MainWindow::openNoteChanged);
  window.set_open_note(note);
  window.set_open_note(note);
  EXPECT_EQ(note_spy.count(), 1);
  note.blocks = RowModel::create<ReaderBlock>(&window);  // same rows, another list
  window.set_open_note(note);
  EXPECT_EQ(note_spy.count(), 2);

  QSignalSpy classes_spy(&window, &MainWindow::classesChanged);
  window.set_classes(window.get_classes());
  EXPECT_EQ(classes_spy.count(), 0);
  // Both lists are empty, yet this notifies because the pointer differs; equal contents don't
  // suppress the signal.
  window.set_classes(RowModel::create<ClassRow>(&window));
  EXPECT_EQ(classes_spy.count(), 1);

  QImage photo(8, 8, QImage::Format_RGB32);
  photo.fill(Qt::red);
  QSignalSpy photo_spy(&window, &MainWindow::profilePhotoChanged);
  window.set_profile_photo(photo);
  window.set_profile_photo(QImage(photo));  // a shared copy is the same image
  EXPECT_EQ(photo_spy.count(), 1);
  // Has the same size and pixels as photo but its own data. QImage's own == compares pixels and
  // would call the two equal, so a setter relying on it would miss the second signal expected
  // here.
  QImage redrawn(8, 8, QImage::Format_RGB32);
  redrawn.fill(Qt::red);
  window.set_profile_photo(redrawn);
  EXPECT_EQ(photo_spy.count(), 2);
  EXPECT_TRUE(window.profile_photo_url().startsWith(u"image://quillmark/profile-photo/"_qs));
}

TEST(WindowProperties, SingletonRecordsNotifyOnlyOnChange) {
  MainWindow window;
  // The record is set through the window, but the signal is watched on the ProfileMoreActions
  // object that announces it.
  QSignalSpy spy(window.profile_more_actions(), &ProfileMoreActions::reminderSettingsChanged);
  window.set_reminder_settings(ReminderSettings{});
  EXPECT_EQ(spy.count(), 0);
  QSignalSpy flags(window.demo_flags(), &DemoFlags::scrollToEndChanged);
  // The flag starts false, so the first call changes it and the repeat is silent.
  window.demo_flags()->set_scroll_to_end(true);
  window.demo_flags()->set_scroll_to_end(true);
  EXPECT_EQ(flags.count(), 1);
}

TEST(WindowGlobals, OfferedByKind) {
  MainWindow window;
  // Looking a global up by type must give the very object the named accessor returns; with two
  // instances, a value set through one would not be seen through the other.
  EXPECT_EQ(window.global<Theme>(), window.theme_global());
  EXPECT_EQ(window.global<TaskDetailActions>(), window.task_detail_actions());
  EXPECT_EQ(window.global<DemoFlags>(), window.demo_flags());
}

}  // namespace window_interface_test
}  // namespace quillmark::app

#include "window_interface_test.moc"
