// The yardstick of the start-up benchmark: the smallest Qt Quick window, shown at the program's
// own preferred size.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
  engine.loadData(R"(
import QtQuick
import QtQuick.Window
Window {
  width: 1360
  height: 880
  visible: true
  color: "#f5f0e5"
  Text { anchors.centerIn: parent; text: "Today"; font.pixelSize: 28 }
}
)");
  if (engine.rootObjects().isEmpty()) return 1;
  return QGuiApplication::exec();
}
