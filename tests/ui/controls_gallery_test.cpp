// The shared widgets as assistive technology and a person see them: the gallery of every
// widget read through Qt's accessibility interface (roles, names, states, actions), and drawn
// in both appearances and both accents. QUILLMARK_GALLERY_OUT=<dir> keeps the pictures.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/composition/qml_registration.hpp"
#include "app/window/drawn/icon_shape.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace controls_gallery_test {

// Both handlers drop what Qt sends them: the tests ask the interfaces for their answers and never
// wait for an event.
void ignore_update(QAccessibleEvent*) {}
void ignore_root(QObject*) {}

// Each test gets its own engine, window and gallery, so a press or a typed value in one test does
// not reach the next.
class ControlGallery : public ::testing::Test {
 protected:

  void SetUp() override {
    // Answers are only computed while some assistive client listens.
    QAccessible::installUpdateHandler(ignore_update);
    QAccessible::installRootObjectHandler(ignore_root);
    register_qml_types();
    register_window_fonts();
    engine_.addImportPath(QStringLiteral("qrc:/"));
    // The gallery is read from the test directory on disk, while the import path above lets its
    // imports resolve from the resources. The directory macro must expand to a string literal, as
    // QStringLiteral takes nothing else.
    QQmlComponent component(&engine_,
                            QUrl::fromLocalFile(QStringLiteral(QUILLMARK_UI_TEST_DIR) +
                                                QStringLiteral("/gallery/ControlGallery.qml")));
    // Null either when the component cannot be made or when its root is no QQuickItem; the
    // assertion then ends the set-up before the size is read, and the test body does not run.
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(root_, nullptr) << component.errorString().toStdString();
    window_.resize(static_cast<int>(root_->width()), static_cast<int>(root_->height()));
    // This sets the visual parent only; root_ still owns the item.
    root_->setParentItem(window_.contentItem());
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // The gallery goes while its window and engine are alive. The handlers belong to the whole
  // process, so they are taken out again for the tests that follow.
  void TearDown() override {
    root_.reset();
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::installRootObjectHandler(nullptr);
  }

  // Every exposed element under the window, depth first.
  std::vector<QAccessibleInterface*> elements() {
    std::vector<QAccessibleInterface*> found;
    // A std::function, captured by reference, because the lambda calls itself. A parent is added
    // before its children, which gives the depth-first order.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr) continue;
        found.push_back(child);
        walk(child);
      }
    };
    // The window's own interface is where the walk starts and is not in the list.
    if (QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window_)) walk(top);
    return found;
  }

  // The first match in depth-first order, or null. The tree is walked anew on each call, so
  // elements made or removed since the last call are accounted for. Qt owns the interfaces:
  // callers must not delete them.
  QAccessibleInterface* element(QAccessible::Role role, const QString& name) {
    for (QAccessibleInterface* e : elements())
      if (e->role() == role && e->text(QAccessible::Name) == name) return e;
    return nullptr;
  }

  // Members are made in the order they are declared, and the engine and the window need the
  // application to exist. This one must therefore stay first.
  struct AppFirst {
    AppFirst() { testing::test_app(); }
  } app_;
  QQmlEngine engine_;
  QQuickWindow window_;
  // Declared last so that it is also destroyed first, before the window and the engine, should
  // TearDown not have emptied it.
  std::unique_ptr<QQuickItem> root_;
};

// One expected element. The role is part of the key because a name can occur twice: "Start
// studying" is both a button and a static text.
struct Exposed {
  QAccessible::Role role;
  const char* name;
  std::optional<bool> checked;  // set for checkable elements
};

TEST_F(ControlGallery, ExposesEachWidgetWithItsRoleNameAndState) {
  const Exposed table[] = {
      {QAccessible::Button, "Start studying", std::nullopt},
      {QAccessible::StaticText, "Start studying", std::nullopt},
      {QAccessible::Button, "Show the next task", std::nullopt},
      {QAccessible::StaticText, "Later", std::nullopt},
      {QAccessible::Button, "Lecture", true},
      {QAccessible::Button, "Lab", false},
      {QAccessible::Button, "See tasks", std::nullopt},
      {QAccessible::Button, "Remove", std::nullopt},
      {QAccessible::Button, "Show: Open", false},
      {QAccessible::Button, "Show: Completed", false},
      {QAccessible::StaticText, "Completed", std::nullopt},
      {QAccessible::Button, "App colour: Baby Pink", true},
      {QAccessible::Button, "Task layout: Widgets", false},
      {QAccessible::Button, "Task layout: List", true},
      {QAccessible::Button, "Notes layout: Widgets", true},
      {QAccessible::Button, "Notes layout: Covers", false},
      {QAccessible::EditableText, "Room (optional)", std::nullopt},
      {QAccessible::StaticText, "Room (optional)", std::nullopt},
      {QAccessible::EditableText, "Your quotes", std::nullopt},
      {QAccessible::CheckBox, "Pre-class reminder", true},
      {QAccessible::CheckBox, "Archived", false},
      {QAccessible::Button, "Close", std::nullopt},
      {QAccessible::Heading, "Add grade", std::nullopt},
      {QAccessible::Button, "Edit my quotes", std::nullopt},
      {QAccessible::Button, "Save quotes", std::nullopt},
      {QAccessible::StaticText, "TODAY LOOKS AHEAD", std::nullopt},
      {QAccessible::StaticText, "UP FIRST", std::nullopt},
      {QAccessible::StaticText, "Room", std::nullopt},
      {QAccessible::StaticText, "Sci 204", std::nullopt},
  };
  for (const Exposed& row : table) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* e = element(row.role, QString::fromUtf8(row.name));
    ASSERT_NE(e, nullptr);
    // An empty `checked` is a demand too: "Remove" must not be checkable, while "Lab", which holds
    // false, must be checkable and unchecked.
    EXPECT_EQ(e->state().checkable, row.checked.has_value());
    // Tests whether a value is present, not what it is, so the rows holding false are compared as
    // well.
    if (row.checked) {
      EXPECT_EQ(e->state().checked, *row.checked);
    }
    if (row.role == QAccessible::Button || row.role == QAccessible::CheckBox) {
      // Fatal, since the next check calls through this pointer.
      ASSERT_NE(e->actionInterface(), nullptr);
      EXPECT_TRUE(
          e->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
  }
}

TEST_F(ControlGallery, LeavesIconsDecorationsAndPlaceholdersOut) {
  for (QAccessibleInterface* e : elements()) {
    // The cast also gives null for an element with no object behind it, so such an element passes.
    EXPECT_EQ(qobject_cast<IconShape*>(e->object()), nullptr) << "an icon is exposed";
    const QString name = e->text(QAccessible::Name);
    EXPECT_NE(name, QStringLiteral("One per line")) << "a placeholder is exposed";
    EXPECT_NE(name, QStringLiteral("Behind the scrim"));
    EXPECT_NE(name, QStringLiteral("Disabled field"));
  }
}

TEST_F(ControlGallery, DefaultActionActivatesOnceWithoutMovingFocus) {
  QAccessibleInterface* open = element(QAccessible::Button, QStringLiteral("Show: Open"));
  ASSERT_NE(open, nullptr);
  // May be null when nothing has the focus; the checks below ask only that it stays the same.
  QQuickItem* focused_before = window_.activeFocusItem();

  QAccessibleInterface* completed = element(QAccessible::Button, QStringLiteral("Show: Completed"));
  ASSERT_NE(completed, nullptr);
  // Goes through the accessibility action and not a mouse click, which could move the focus by
  // itself.
  completed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press acts once the call is answered.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(root_->property("chosenIndex").toInt(), 1);
  EXPECT_EQ(window_.activeFocusItem(), focused_before);
  // The answer follows the owner's selection with no notice of the component's own.
  EXPECT_TRUE(completed->state().checked);
  EXPECT_FALSE(open->state().checked);

  QAccessibleInterface* start = element(QAccessible::Button, QStringLiteral("Start studying"));
  ASSERT_NE(start, nullptr);
  start->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::sendPostedEvents();
  // One, although this test has pressed two buttons: the press on "Show: Completed" does not count
  // as an activation.
  EXPECT_EQ(root_->property("activations").toInt(), 1);
  EXPECT_EQ(window_.activeFocusItem(), focused_before);
}

TEST_F(ControlGallery, TextInputAnswersItsValueAndTakesANewOne) {
  // The role picks the field itself, as a static text carries the same name.
  QAccessibleInterface* room =
      element(QAccessible::EditableText, QStringLiteral("Room (optional)"));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->text(QAccessible::Value), QStringLiteral("Sci 204"));
  EXPECT_FALSE(room->state().disabled);
  room->setText(QAccessible::Value, QStringLiteral("Lab 2"));
  // Set value goes through the field's edited signal to the owner's draft.
  EXPECT_EQ(root_->property("fieldText").toString(), QStringLiteral("Lab 2"));
}

struct Look {
  const char* name;
  bool dark;
  bool ocean;
};

TEST_F(ControlGallery, DrawsInEveryAppearanceAndAccent) {
  const Look looks[] = {{"light-pink", false, false},
                        {"light-ocean", false, true},
                        {"dark-pink", true, false},
                        {"dark-ocean", true, true}};
  const QString out = qEnvironmentVariable("QUILLMARK_GALLERY_OUT");
  // Zero means that no light canvas has been seen yet. The light-pink look sets it and light-ocean
  // is compared with it; the dark looks neither read nor set it.
  QRgb previous_canvas = 0;
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    root_->setProperty("dark", look.dark);
    root_->setProperty("ocean", look.ocean);
    // Runs the event loop between the property changes and the grab.
    QTest::qWait(1);
    const QImage picture = window_.grabWindow();
    ASSERT_FALSE(picture.isNull());
    // A point close to the corner, where the canvas is expected to show with no widget over it.
    const QRgb canvas = picture.pixel(2, 2);
    // The canvas is light or dark with the appearance.
    EXPECT_EQ(qGray(canvas) > 128, !look.dark);
    // The accent never changes the canvas.
    if (!look.dark && previous_canvas != 0) {
      EXPECT_EQ(canvas, previous_canvas);
    }
    if (!look.dark) previous_canvas = canvas;
    // With the variable unset the string is empty and no picture is written.
    if (!out.isEmpty())
      picture.save(
          QDir(out).filePath(QStringLiteral("gallery-%1.png").arg(QLatin1String(look.name))));
  }
}

}  // namespace controls_gallery_test
}  // namespace quillmark::app
