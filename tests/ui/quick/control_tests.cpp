// The shared controls, each built alone in a Qt Quick Test engine: no window and no program
// behind them, only the properties a test gives and the signals it watches.
#include <QtQuickTest/quicktest.h>
#include <QQmlEngine>

#include "app/composition/qml_registration.hpp"

class ControlTestSetup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    quillmark::app::register_qml_types();
    engine->addImportPath(QStringLiteral("qrc:/"));
  }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_control_tests, ControlTestSetup)

#include "control_tests.moc"
