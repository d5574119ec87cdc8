// One answer check through the real Qt view, offscreen: the rules, the forms synced and the window
// repainted. Prints microseconds of CPU per answer.
#include <QApplication>
#include <QWidget>
#include <ctime>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/game.h"
#include "qtview/dispatcher.h"
#include "qtview/form_window.h"
#include "qtview/look.h"
#include "qtview/view.h"
#include "support/fake_platform.h"
#include "ui/game_setup.h"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qtview::installFontSubstitutions();
  testing_support::FakePlatform services;
  services.folder = "/nonexistent-morupo-bench";
  auto game = ui::createGame(services);
  qtview::Dispatcher dispatcher;
  qtview::View view({&game->Form1, &game->Form2}, dispatcher, qtview::Scale{});
  auto& f = game->Form1;
  dispatcher.run([&] {
    f.onLoad();
    game->pet.life = 800;
    f.Command4.click();
    f.Command1.click();
  });
  QWidget& window = *view.windowOf(f);
  constexpr int Answers = 2000;
  const double start = cpuSeconds();
  for (int i = 0; i < Answers; ++i) {
    dispatcher.run([&] {
      f.Text1.text = std::to_string(int(game->drill.answer));
      game->drill.tick = 0;
      f.Command2.click();
      game->pet.life = 800;
    });
    window.repaint();
  }
  const double perAnswer = (cpuSeconds() - start) / Answers;
  std::printf("answer_check_with_view_us %.1f\n", perAnswer * 1e6);

  // An event that changes nothing on screen, as most of the phrase clock's ticks in flight: the
  // windows are compared with the model and nothing is repainted. Warm, and with the caches
  // emptied before each, as after the rest of a frame's work and 100 ms of other programs.
  {
    constexpr int Events = 2000;
    std::vector<char> elsewhere(32 << 20);
    for (bool cold : {false, true}) {
      double spent = 0;
      for (int i = 0; i < Events; ++i) {
        if (cold) {
          for (std::size_t k = 0; k < elsewhere.size(); k += 64) elsewhere[k] += 1;
        }
        const double begin = cpuSeconds();
        dispatcher.run([] {});
        spent += cpuSeconds() - begin;
      }
      std::printf("unchanged_event_%s_us %.1f\n", cold ? "cold" : "warm", spent / Events * 1e6);
    }
  }

  // The fortune board's ball tick and its repaint, at 1x and 4x.
  dispatcher.run([&] {
    game->pet.intelligence = 2000;
    f.Command10.click();
    f.Timer4.enabled = false;  // ticked by hand below
  });
  for (int zoom : {1, 4}) {
    view.setZoom(zoom);
    QApplication::processEvents();
    constexpr int Ticks = 1000;
    const double begin = cpuSeconds();
    for (int i = 0; i < Ticks; ++i) {
      dispatcher.run([&] {
        game->scene.fortuneClicks = 0;
        f.Timer4.fire();
      });
      QApplication::processEvents();
    }
    std::printf("ball_tick_with_repaint_%dx_us %.1f\n", zoom, (cpuSeconds() - begin) / Ticks * 1e6);
  }
  return 0;
}
