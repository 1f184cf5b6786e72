#pragma once
// A shared control built alone from a few lines of QML, inside a window shown offscreen.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/composition/qml_registration.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app::testing {

class ControlWindow {
 public:
  void open() {
    test_app();
    register_qml_types();
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(400, 200);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // The item `body` describes (after the QtQuick and QuillMark imports), inside the window; null
  // with the component's errors reported when it cannot be made.
  QQuickItem* build(const QByteArray& body, const char* name) {
    QQmlComponent component(engine_.get());
    component.setData("import QtQuick\nimport QuillMark\n" + body,
                      QUrl(QStringLiteral("qrc:/QuillMark/") + QString::fromLatin1(name)));
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_NE(root_, nullptr) << component.errorString().toStdString();
    if (root_ != nullptr) root_->setParentItem(window_->contentItem());
    return root_.get();
  }

  void close() {
    root_.reset();
    window_.reset();
    engine_.reset();
  }

  QQuickItem* root() const { return root_.get(); }
  QQuickWindow* window() const { return window_.get(); }

 private:
  std::unique_ptr<QQmlEngine> engine_;
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQuickItem> root_;
};

}  // namespace quillmark::app::testing
