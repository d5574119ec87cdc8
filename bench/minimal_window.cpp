// The least a Qt Widgets program needs to show a window of the main window's size: what the game's
// start-up, memory and idle figures are measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("MINIMAL"));
  window.setFixedSize(368, 257);
  window.show();
  return QApplication::exec();
}
