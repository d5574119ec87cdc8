// A tick repaints only what changed, and only parts of that: the changed places joined when they
// lie close, each painted under its own clip, a clear label only where its caption has ink, the
// frame only where a repaint reaches it, the ground only where no picture covers it, smoothed
// shapes and captions copied from images drawn once. Whatever the tick left on the window must be
// what a full paint of the window shows; a part left out shows as a ball's old place or a cut
// frame.
#include <QScreen>
#include <QTest>
#include <map>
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

// Where the window as shown first differs from a full paint of it, once the last repaint had time
// to reach it; empty if nowhere. The repaint reaches the window a few milliseconds after the
// change, on a busy machine later still; a part it leaves out never comes.
std::string differenceFromFullPaint(qtview::FormWindow& window) {
  const QImage full = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  std::string difference;
  const bool same = QTest::qWaitFor(
      [&] {
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        difference = firstDifference(shown.convertToFormat(QImage::Format_RGB32), full);
        return difference.empty();
      },
      2000);
  return same ? "" : "first at " + difference;
}

// On a screen where every zoom fits.
class BigScreenPartialRepaint : public ViewTest, public testing::WithParamInterface<Scene> {};

TEST_P(BigScreenPartialRepaint, LeavesWhatAFullPaintShows) {
  const Scene& c = GetParam();
  view->setZoom(c.zoom);
  dispatcher.run([&] { c.start(*game); });
  qtview::FormWindow& window = mainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  for (int i = 0; i < 40; ++i) {
    dispatcher.run([&] { (game->Form1.*c.timer).fire(); });
    ASSERT_EQ(differenceFromFullPaint(window), "") << "after tick " << i + 1;
  }
}

// A clear label repaints where its caption has ink: a caption changed in place must clear the
// old one's ink and show all of the new one, drawn or not yet drawn.
TEST_F(BigScreenPartialRepaint, ACaptionChangedInPlaceLeavesWhatAFullPaintShows) {
  view->setZoom(3);
  dispatcher.run([&] { openBoard(*game); });
  qtview::FormWindow& window = mainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  auto& words = game->Form1.Label24;
  std::map<const form::Label*, QImage> without;  // each place with no caption, the first time
  for (const std::string caption : {"", "愛", "恋愛相性友情", "恋愛", "", "金運"}) {
    dispatcher.run([&] {
      words[0].caption = caption;
      words[3].caption = caption;
    });
    ASSERT_EQ(differenceFromFullPaint(window), "") << "after \"" << caption << "\"";
    // A full paint can leave a caption out as well as a repaint: the caption must show at all.
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    for (const form::Label* word : {&words[0], &words[3]}) {
      const QImage place =
          shown.copy(window.scale().rect(word->left, word->top, word->width, word->height));
      if (!without.contains(word)) without[word] = place;
      EXPECT_EQ(place == without[word], caption.empty()) << "\"" << caption << "\"";
    }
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
