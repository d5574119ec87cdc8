// The phrase clock through the real Qt timers, offscreen: how long each phrase of 300 ticks of
// Timer1 takes on the wall clock, phrase after phrase. Usage: morupo_clock_bench [PHRASES]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/game.h"
#include "qtview/dispatcher.h"
#include "qtview/view.h"
#include "support/fake_platform.h"
#include "ui/game_setup.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int phrases = argc > 1 ? std::atoi(argv[1]) : 3;
  testing_support::FakePlatform services;
  services.folder = "/nonexistent-morupo-bench";
  auto game = ui::createGame(services);
  qtview::Dispatcher dispatcher;
  qtview::View view({&game->Form1, &game->Form2}, dispatcher, qtview::Scale{});
  auto& f = game->Form1;
  constexpr int TicksPerPhrase = 300;
  int ticks = 0;
  int phrase = 0;
  QElapsedTimer clock;
  qint64 phraseStart = 0;
  const auto tick = f.Timer1.onTimer;
  f.Timer1.onTimer = [&] {
    tick();
    if (++ticks % TicksPerPhrase != 0) return;
    const qint64 now = clock.nsecsElapsed();
    const double seconds = double(now - phraseStart) / 1e9;
    const double sinceStart = double(now) / 1e9;
    ++phrase;
    std::printf("phrase %d: %.3f s (drift since the first tick %+.3f s)\n", phrase, seconds,
                sinceStart - 0.1 * ticks);
    std::fflush(stdout);
    phraseStart = now;
    // exit, not quit: quit first closes the windows, and the main window asks before it closes.
    if (phrase == phrases) QCoreApplication::exit(0);
  };
  dispatcher.run([&] {
    f.onLoad();
    game->pet.life = 800;
    f.Command4.click();
    f.Command1.click();
  });
  clock.start();
  return QApplication::exec();
}
