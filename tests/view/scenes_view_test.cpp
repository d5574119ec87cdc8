// The motion scenes and the fortune board through the real Qt view, on the offscreen platform:
// re-timing from inside a handler, the board in front of the bars, presses on moving balls, and
// the time one tick takes with its repaint.
#include <QElapsedTimer>
#include <QTest>
#include <iostream>
#include <vector>

#include "view_fixture.h"

namespace view_tests {
namespace {

constexpr int Parked = 1000000;  // ms: a timer that the test fires by hand

TEST_F(ViewTest, ARetimingInsideTheHandlerHoldsForTheVeryNextTick) {
  auto& t = game->Form1.Timer2;
  QElapsedTimer clock;
  std::vector<qint64> at;
  t.onTimer = [&] {
    at.push_back(clock.elapsed());
    if (at.size() == 1) t.interval = 20;   // faster at once, as the flying scene does
    if (at.size() == 2) t.interval = 400;  // slower at once, as the foot bounce does
    if (at.size() == 3) t.enabled = false;
  };
  clock.start();
  dispatcher.run([&] {
    t.interval = 400;
    t.enabled = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return at.size() >= 3; }, 3000));
  EXPECT_LT(at[1] - at[0], 200) << "the 20 ms interval is used for the tick right after";
  EXPECT_GE(at[2] - at[1], 350) << "and the 400 ms one too";
}

// The death sequence switches Timer2 off and on again inside one handler: the ascent's first
// tick comes a whole interval after the death, not when the bounce's tick was due.
TEST_F(ViewTest, ATimerSwitchedOffAndOnInsideAHandlerCountsItsIntervalAfresh) {
  auto& f = game->Form1;
  QElapsedTimer clock;
  std::vector<qint64> ticks;
  f.Timer2.onTimer = [&, scene = f.Timer2.onTimer] {
    ticks.push_back(clock.elapsed());
    scene();
  };
  clock.start();
  dispatcher.run([&] {
    game->pet.life = 800;
    f.Command5.click();  // exercise: the feet bounce every 800 ms
    f.Command1.click();
  });
  ASSERT_EQ(f.Timer2.interval, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 3000));
  QTest::qWait(500);  // the next bounce is due in about 300 ms
  ASSERT_EQ(ticks.size(), 1u);
  qint64 diedAt = 0;
  dispatcher.run([&] {
    game->pet.stress = 995;
    f.Text1.text = "0";
    f.pressKey(form::KeyEnter);  // wrong: the stress boils over
    diedAt = clock.elapsed();
  });
  ASSERT_EQ(game->pet.dead, 1);
  ASSERT_TRUE(f.Timer2.enabled);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 3000));
  EXPECT_GE(ticks[1] - diedAt, 700) << "the ascent waits its 800 ms from the death";
}

class BoardView : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    dispatcher.run([this] {
      game->Form1.Command10.click();
      game->Form1.Timer4.interval = Parked;
    });
  }
  QWidget& playArea() { return *mainWindow().widgetOf(&game->Form1.Picture1); }
  // A point of the play area's widget for a point of the play area in twips.
  static QPoint local(int x, int y) { return {(30 + x) / 15, (30 + y) / 15}; }
  void tick() {
    dispatcher.run([this] { game->Form1.Timer4.fire(); });
  }
};

TEST_F(BoardView, TheBoardCoversTheBarsAndLeavesTheSettingsHintInFront) {
  const QImage shot = grab();
  const auto at = [](int x, int y) { return QPoint(x / 15, y / 15); };
  EXPECT_EQ(shot.pixelColor(at(4400, 1400)), rgbOf(0x00C0C0C0)) << "the back over the bars";
  EXPECT_EQ(shot.pixelColor(at(4800, 800)), rgbOf(0x00C0C0C0)) << "the back over the age box";
  EXPECT_EQ(shot.pixelColor(at(3427, 580)), rgbOf(0x00E0E0E0)) << "a cell";
  // Where the settings hint overlaps the board's back, the hint shows as it does without it.
  dispatcher.run([this] { game->Form1.Command11.click(); });
  const QImage closed = grab();
  EXPECT_NE(closed.pixelColor(at(4400, 1400)), rgbOf(0x00C0C0C0)) << "the bars show again";
  const QRect overlap(at(4320, 1920), at(5415, 2130));
  for (int y = overlap.top(); y < overlap.bottom(); ++y) {
    for (int x = overlap.left(); x < overlap.right(); ++x) {
      ASSERT_EQ(shot.pixelColor(x, y), closed.pixelColor(x, y)) << x << "," << y;
    }
  }
}

TEST_F(BoardView, APressMarksTheBallWhereItIsNowAndTheFreeSurfaceCountsAMiss) {
  auto& f = game->Form1;
  auto& ball = f.Label22[3];
  const form::Point was{ball.left + 120, ball.top + 120};
  for (int i = 0; i < 3; ++i) tick();
  ASSERT_EQ(f.hitAt({120 + 30 + was.x, 120 + 30 + was.y}).control, &f.Picture1);
  QTest::mouseClick(&playArea(), Qt::LeftButton, {}, local(was.x, was.y));
  EXPECT_EQ(f.Shape19[3].fill, 0x00E0E0E0u) << "the ball is no longer there";
  EXPECT_EQ(game->scene.fortuneClicks, 1) << "a press on the free surface is a miss";
  QTest::mouseClick(&playArea(), Qt::LeftButton, {}, local(ball.left + 120, ball.top + 120));
  EXPECT_EQ(f.Shape19[3].fill, 0x0000FFFFu);
  EXPECT_EQ(game->scene.fortuneClicks, 2);
}

// The mean time of one tick of a timer with a full paint of the window it changes.
double millisecondsPerTick(qtview::Dispatcher& dispatcher, qtview::FormWindow& window,
                           form::Timer& t, int ticks) {
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < ticks; ++i) {
    dispatcher.run([&] { t.fire(); });
    window.grab();  // paints the window and the play area in full
  }
  return static_cast<double>(clock.nsecsElapsed()) / 1e6 / ticks;
}

TEST_F(BoardView, ABallTickAndAFlyingTickWithTheirRepaintFitInTheirIntervals) {
  auto& f = game->Form1;
  dispatcher.run([&] {
    game->pet.totalCorrect = game->settings.levelE;
    f.Timer2.enabled = true;
  });
  const double ballTick = millisecondsPerTick(dispatcher, mainWindow(), f.Timer4, 200);
  const double flyingTick = millisecondsPerTick(dispatcher, mainWindow(), f.Timer2, 200);
  ASSERT_EQ(game->scene.airborne, 1);
  std::cout << "Timer4 tick with repaint: " << ballTick << " ms; Timer2 flying tick: "
            << flyingTick << " ms\n";
  RecordProperty("timer4_ms", std::to_string(ballTick));
  RecordProperty("timer2_ms", std::to_string(flyingTick));
  EXPECT_LT(ballTick, 50);
  EXPECT_LT(flyingTick, 100);
}

}  // namespace
}  // namespace view_tests
