// The program: Qt application, platform services, the game, its view; then the event loop.
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "platform/audio.h"
#include "platform/dispatcher.h"
#include "platform/look.h"
#include "platform/qt_platform.h"
#include "platform/view.h"
#include "ui/game_setup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());  // light, as the game is drawn
  QApplication::setApplicationName(QStringLiteral("morupo"));
  QApplication::setDesktopFileName(QStringLiteral("morupo"));
  platform::installFontSubstitutions();

  platform::Audio audio;
  platform::QtPlatform services(audio);
  auto game = ui::CreateGame(services);
  platform::Dispatcher dispatcher;
  int result = 0;
  {
    // The view is given pointers into game and must go first, which this block ensures.
    platform::View view({&game->Form1, &game->Form2}, dispatcher, platform::Scale{});
    // Attached before loading, so that a message box opened by onLoad can sync the view.
    services.attach(&view);
    dispatcher.run([&] { game->Form1.onLoad(); });
    // If loading already ended the program, the event loop is skipped and the result stays 0.
    if (!dispatcher.ended()) result = QApplication::exec();
    // Detached before the view is destroyed, so that services keeps no dangling pointer.
    services.attach(nullptr);
  }
  return result;
}
