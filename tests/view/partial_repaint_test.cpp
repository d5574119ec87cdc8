// A tick repaints only what changed, and only parts of that: the changed places joined when they
// lie close, the frame only where a repaint reaches it, the ground only where no picture covers
// it, smoothed shapes and captions copied from images drawn once. Whatever the tick left on the
// window must be what a full paint of the window shows; a part left out shows as a ball's old
// place or a cut frame.
#include <QScreen>
#include <QTest>
#include <string>

#include "view_fixture.h"

namespace view_tests {
namespace {

constexpr int Parked = 1000000;  // ms: a timer that the test fires by hand

struct Scene {
  const char* name;
  void (*start)(core::Game&);
  form::Timer core::MainWindow::*timer;
  int zoom;
};

void openBoard(core::Game& g) {
  g.Form1.Command10.click();
  g.Form1.Timer4.interval = Parked;
}

void fly(core::Game& g) {
  g.pet.totalCorrect = g.settings.levelE;
  g.Form1.Timer2.enabled = true;
  g.Form1.Timer2.interval = Parked;
}

// Every pixel of a against b; the first that differs, if any.
std::string firstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return {};
}

// On a screen where every zoom fits.
class BigScreenPartialRepaint : public ViewTest, public testing::WithParamInterface<Scene> {};

TEST_P(BigScreenPartialRepaint, LeavesWhatAFullPaintShows) {
  const Scene& c = GetParam();
  view->setZoom(c.zoom);
  dispatcher.run([&] { c.start(*game); });
  platform::FormWindow& window = mainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  for (int i = 0; i < 40; ++i) {
    dispatcher.run([&] { (game->Form1.*c.timer).fire(); });
    const QImage full = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The partial repaint of this tick reaches the window a few milliseconds later, on a busy
    // machine later still; a part it leaves out never comes.
    std::string difference;
    const bool same = QTest::qWaitFor(
        [&] {
          const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
          difference = firstDifference(shown.convertToFormat(QImage::Format_RGB32), full);
          return difference.empty();
        },
        2000);
    ASSERT_TRUE(same) << "after tick " << i + 1 << ", first at " << difference;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BigScreenPartialRepaint,
    testing::Values(Scene{"BoardAt1x", openBoard, &core::MainWindow::Timer4, 1},
                    Scene{"BoardAt4x", openBoard, &core::MainWindow::Timer4, 4},
                    Scene{"FlyingAt1x", fly, &core::MainWindow::Timer2, 1},
                    Scene{"FlyingAt3x", fly, &core::MainWindow::Timer2, 3}),
    [](const testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view_tests
