// The program: the Qt application, the platform services, the game and its view; then the event
// loop.
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <cstring>
#include <iostream>
#include <optional>

#include "app/class_port.h"
#include "app/command_line.h"
#include "app/display_opening.h"
#include "app/first_paint.h"
#include "app/player_start.h"
#include "app/qt_platform.h"
#include "app/report_command.h"
#include "app/session_end.h"
#include "app/single_copy.h"
#include "audio/audio_port.h"
#include "core/file_names.h"
#include "core/save_file.h"
#include "qtview/cures.h"
#include "qtview/dispatcher.h"
#include "qtview/form_window.h"
#include "qtview/look.h"
#include "qtview/view.h"
#include "record/record_file.h"
#include "record/sqlite_record.h"
#include "ui/exit.h"
#include "ui/game_setup.h"

namespace {

// The end of the desktop session: the pet is saved as at a confirmed exit and the program ends.
// A save that fails is said on the error output; nobody is there to choose what follows.
void endWithTheSession(core::Game& game, qtview::Dispatcher& dispatcher, qtview::View& view) {
  if (dispatcher.ended()) return;
  if (const int error = ui::saveAtSessionEnd(game)) {
    std::cerr << "morupo: the session ends and the pet could not be saved to " << game.iniPath
              << ": " << std::strerror(error) << "\n";
  }
  view.endProgram();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::string named;  // the player the command line names, if any
  if (const auto status = app::runCommandLine(argc, argv, named)) return *status;
  audio::AudioPort audio;
  app::QtPlatform services(audio);
  // Everything from here on is the player's: the save, the record, the lock, the sound, the zoom.
  app::PlayerStart player(services.saveFolder(), named);
  services.playIn(player.folder());
  // On X11 at 1x and 2x, pixels go to the display through the socket rather than shared memory.
  // With shared memory Qt waits for a round trip to the display before each repaint that
  // overlaps the last one, every tick of a moving scene, and the few pixels a tick changes there
  // cost less to send. From 3x on the pixels outweigh the wait (measured with the X server's own
  // CPU). A first start, with no zoom saved, takes shared memory.
  const int zoom = core::savedZoom(services.saveFolder() + "/" + core::SaveFileName);
  if (qtview::cures().socket && zoom >= 1 && zoom <= 2) {
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
  app::DisplayOpening opening;  // no display: one line and status 1, not Qt's abort
  QApplication app(argc, argv);
  opening.opened();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());  // light, as the game is drawn
  QApplication::setApplicationName(QStringLiteral("morupo"));
  QApplication::setDesktopFileName(QStringLiteral("morupo"));
  qtview::installFontSubstitutions();
  if (!player.choose(zoom)) return 0;
  services.playIn(player.folder());

  app::SingleCopy single(services.saveFolder());
  if (!single.plays()) {
    return 0;  // the copy that plays this save has been called to the front
  }
  player.plays();
  auto game = ui::createGame(services);
  // Every answer kept beside the save file; without it the game plays just the same. Opened once
  // the game has loaded, like the sound: a pet saved dead that dies again at start-up is not a new
  // death of the record.
  app::ClassPort classSync;  // outlives the record, which tells it of each commit
  std::optional<record::SqliteRecord> learning;
  // Rows that wait in memory reach the disk within the second, also when no answer follows.
  QTimer recordFlush;
  recordFlush.setSingleShot(true);
  recordFlush.setInterval(record::SqliteRecord::CommitAfterMs);
  QObject::connect(&recordFlush, &QTimer::timeout, [&learning] {
    if (learning) learning->flush();
  });
  qtview::Dispatcher dispatcher;
  int result = 0;
  // The game's font for every text Qt draws itself, its message boxes too, so that none loads a
  // font of its own.
  QApplication::setFont(qtview::toQFont(game->Form1.font, game->Form1.font, qtview::Scale{}));
  {
    qtview::View view({&game->Form1, &game->Form2}, dispatcher, qtview::Scale{});
    services.attach(&view);
    view.onZoom = [&game](int step) { game->viewZoom = step; };
    view.onKana = [&game](bool on) { game->viewKana = on; };
    single.onAnotherStart = [&view] { view.bringToFront(); };
    app::SessionEnd sessionEnd([&] { endWithTheSession(*game, dispatcher, view); });
    dispatcher.run([&] {
      game->Form1.onLoad();
      // The zoom the player left, or on a first start the one that suits the screen.
      view.setZoom(game->viewZoom > 0 ? game->viewZoom : view.comfortableZoom());
      if (game->viewKana) view.setKana(true);
    });
    // The sound starts once the main window's first pixels are on the screen: its module brings
    // SDL, FluidSynth and the sound font, which the first frame does not need. What the game
    // plays before then is kept and played in order when it starts. A pet saved dead must not
    // die again in the record, so the record opens here, once the game has loaded.
    const app::AfterFirstPaint soundAfterFirstPaint(
        *view.mainWindow(), [&audio, &services] { audio.start(services.programFolder()); });
    learning.emplace(record::recordPathIn(services.saveFolder()));
    learning->onRowsWaiting = [&recordFlush] { recordFlush.start(); };
    if (learning->working()) {
      game->record = &*learning;
      // With the school's class.conf the rows also go to the class server, from a thread.
      classSync.start(services.programFolder(), record::recordPathIn(services.saveFolder()),
                      player.name(), player.family());
      learning->onCommitted = [&classSync] { classSync.rowsCommitted(); };
    }
    if (!dispatcher.ended()) result = QApplication::exec();
    services.attach(nullptr);
  }
  // The last rows to the record, then to the class server for a few seconds at most.
  if (learning) learning->flushAtEnd();
  classSync.finish(app::ClassPort::ExitWaitMs);
  return result;
}
