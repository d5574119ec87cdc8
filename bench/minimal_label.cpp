// The least Qt Widgets program that shows what the game's first frame needs of the system: a
// window of the main window's size with one line of Japanese in the game's face, the font
// configuration read on a thread while Qt starts, as the game's program does. What the game's
// start-up to its first pixels is measured against.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <thread>

int main(int argc, char* argv[]) {
  std::thread fonts([] { FcInit(); });
  QApplication app(argc, argv);
  fonts.join();
  QWidget window;
  window.setWindowTitle(QStringLiteral("MINIMAL_LABEL"));
  window.setFixedSize(368, 257);
  auto* label = new QLabel(QStringLiteral("終了しますか？ えさ 運動 遊び 勉強"), &window);
  label->setFont(QFont(QStringLiteral("IPAPGothic"), 9));
  label->move(10, 10);
  window.show();
  return QApplication::exec();
}
