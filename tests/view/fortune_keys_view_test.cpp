// The fortune board without a mouse, through the real Qt view: while the balls move the arrow
// keys move an aim mark over the play area, and Space or Enter shoots where it stands, which is
// what a click at that point does and nothing else.
#include <QApplication>
#include <QTest>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "qtview/widgets.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

// What a shot can change: the board, its count of clicks, the drill and the sounds sent.
struct Outcome {
  int clicks;
  std::array<form::Colour, 9> cells;
  std::string answerBox;
  std::string problem;
  int beeps;
  std::size_t mediaCommands;
  bool operator==(const Outcome&) const = default;
};

class FortuneKeysTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    auto& f = game->Form1;
    // A phrase under way, so that a Space or an Enter the drill took would show.
    dispatcher.run([&] { f.Command4.click(); });
    dispatcher.run([&] { f.Command1.click(); });
    openBoard();
    focus(*mainWindow().widgetOf(&f.Text1));
  }
  // The board opened, its balls standing still and out of the way, in the top-right corner.
  void openBoard() {
    auto& f = game->Form1;
    dispatcher.run([&] {
      f.Command10.click();
      for (auto& v : game->scene.ballVelocity) v = {0, 0};
      for (auto& ball : f.Label22) ball.left = 2520, ball.top = 0;
    });
  }
  static void focus(QWidget& w) {
    QApplication::setActiveWindow(w.window());
    w.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m);
  }
  qtview::PictureBoxWidget& playArea() {
    return static_cast<qtview::PictureBoxWidget&>(*mainWindow().widgetOf(&game->Form1.Picture1));
  }
  // The pixel of the play area's widget where the mark stands.
  QPoint markPixel() {
    const qtview::Scale& s = mainWindow().scale();
    const int inset = qtview::frameWidth(s);
    return {inset + s.px(game->Form1.aim.at.x), inset + s.px(game->Form1.aim.at.y)};
  }
  Outcome outcome() {
    auto& f = game->Form1;
    Outcome o{game->scene.fortuneClicks,
              {},
              f.Text1.text,
              f.suji1.caption + f.suji2.caption,
              services.beeps,
              services.media.size()};
    for (int n = 1; n <= 9; ++n) o.cells[static_cast<std::size_t>(n - 1)] = f.Shape19[n].fill;
    return o;
  }
};

TEST_F(FortuneKeysTest, ArrowKeysMoveTheMarkByStepsAndShiftByLongerOnes) {
  const form::AimMark& aim = game->Form1.aim;
  ASSERT_TRUE(aim.shown());
  const struct {
    int key;
    Qt::KeyboardModifiers mods;
    int dx, dy;
  } cases[] = {
      {Qt::Key_Right, Qt::NoModifier, form::AimMark::Step, 0},
      {Qt::Key_Left, Qt::NoModifier, -form::AimMark::Step, 0},
      {Qt::Key_Down, Qt::NoModifier, 0, form::AimMark::Step},
      {Qt::Key_Up, Qt::NoModifier, 0, -form::AimMark::Step},
      {Qt::Key_Right, Qt::ShiftModifier, form::AimMark::LongStep, 0},
      {Qt::Key_Up, Qt::ShiftModifier, 0, -form::AimMark::LongStep},
  };
  for (const auto& c : cases) {
    const form::Point before = aim.at;
    key(c.key, c.mods);
    EXPECT_EQ(aim.at.x - before.x, c.dx) << "key " << c.key << " modifiers " << c.mods;
    EXPECT_EQ(aim.at.y - before.y, c.dy) << "key " << c.key << " modifiers " << c.mods;
  }
  EXPECT_EQ(game->Form1.Text1.text, "") << "no arrow reached the answer box";
  // Held against an edge, the mark stays on the play area's last pixels.
  for (int k = 0; k < 40; ++k) {
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
  }
  EXPECT_EQ(aim.at.x, 0);
  EXPECT_EQ(aim.at.y, 2010 - 2 * form::PictureBoxBorderTwips - form::TwipsPerPixel);
}

// A shot by Space and by Enter against a left click where the mark stands, on a ball, on the free
// sky and on the eyes that swallow a click; both from the same game, one after the other.
TEST_F(FortuneKeysTest, AShotIsWhatAClickThereDoes) {
  auto& f = game->Form1;
  const struct {
    const char* what;
    int stepsRight, stepsDown;
    std::function<void(form::Point at)> arrange;
    int clicks;  // what the click counts: the expected values say the case holds what it says
  } cases[] = {
      {"on ball 5", -10, 5,
       [&](form::Point at) { f.Label22[5].left = at.x - 100, f.Label22[5].top = at.y - 100; }, 1},
      {"on the free sky", -20, 10, [](form::Point) {}, 1},
      {"on the eyes", 0, 3, [](form::Point) {}, 0},
  };
  const struct {
    const char* how;
    std::function<void()> shoot;
  } shots[] = {
      {"Space", [] { key(Qt::Key_Space); }},
      {"Enter", [] { key(Qt::Key_Return); }},
      {"a click", [&] { QTest::mouseClick(&playArea(), Qt::LeftButton, {}, markPixel()); }},
  };
  for (const auto& c : cases) {
    std::vector<Outcome> outcomes;
    for (const auto& shot : shots) {
      openBoard();
      for (int k = 0; k < std::abs(c.stepsRight); ++k)
        key(c.stepsRight < 0 ? Qt::Key_Left : Qt::Key_Right);
      for (int k = 0; k < c.stepsDown; ++k) key(Qt::Key_Down);
      dispatcher.run([&] { c.arrange(f.aim.at); });
      const Outcome before = outcome();
      shot.shoot();
      outcomes.push_back(outcome());
      EXPECT_EQ(outcomes.back().clicks - before.clicks, c.clicks) << c.what << ", " << shot.how;
      // Back where the case started, for the next way of shooting.
      for (int k = 0; k < std::abs(c.stepsRight); ++k)
        key(c.stepsRight < 0 ? Qt::Key_Right : Qt::Key_Left);
      for (int k = 0; k < c.stepsDown; ++k) key(Qt::Key_Up);
    }
    EXPECT_EQ(outcomes[0], outcomes[2]) << c.what << ": Space against a click";
    EXPECT_EQ(outcomes[1], outcomes[2]) << c.what << ": Enter against a click";
  }
}

// The mark shows only while the balls move: not before the board opens, not after the fifth shot
// has ended the game; then Space is the drill's again.
TEST_F(FortuneKeysTest, TheMarkShowsOnlyWhileTheBallsMove) {
  auto& f = game->Form1;
  const auto whiteAtMark = [&] {
    QApplication::processEvents();
    return playArea().grab().toImage().pixelColor(markPixel()) == QColor(Qt::white);
  };
  EXPECT_TRUE(whiteAtMark()) << "the cross while the balls move";
  for (int k = 0; k < 5; ++k) {
    key(Qt::Key_Left, Qt::ShiftModifier);  // off the dove, onto the free sky
    key(Qt::Key_Space);
  }
  EXPECT_EQ(game->scene.fortuneClicks, 5);
  dispatcher.run([&] { f.Timer4.fire(); });
  ASSERT_FALSE(f.Timer4.enabled) << "the game is over";
  EXPECT_FALSE(whiteAtMark()) << "no cross once the balls are gone";
  const form::Point at = f.aim.at;
  key(Qt::Key_Right);
  EXPECT_EQ(f.aim.at.x, at.x) << "the mark does not move while hidden";
  key(Qt::Key_Space);
  EXPECT_EQ(game->scene.fortuneClicks, 5) << "no shot while hidden";
  EXPECT_EQ(f.Text1.text, " ") << "Space is the drill's again: a new problem and a blank";
}

// At every zoom the cross is the 1x cross as many times larger.
TEST_F(FortuneKeysTest, TheCrossGrowsWithTheZoom) {
  const auto whiteRun = [&] {  // the white pixels of the mark's row, left and right of its middle
    QApplication::processEvents();
    const QImage shot = playArea().grab().toImage();
    const QPoint c = markPixel();
    int run = 0;
    while (shot.pixelColor(c.x() + run + 1, c.y()) == QColor(Qt::white)) ++run;
    return run;
  };
  const int at1x = whiteRun();
  EXPECT_GE(at1x, 5) << "a cross that shows at 1x";
  view->setZoom(2);
  ASSERT_EQ(view->zoom(), 2);
  EXPECT_NEAR(whiteRun(), 2 * at1x, 2) << "at 2x";
}

}  // namespace
}  // namespace view_tests
