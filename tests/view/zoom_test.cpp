// The zoom: whole steps from 1x to 4x for both windows, by Ctrl and "+", "=", "-" and "0"; the
// game's twips stay as they are and the mouse hits exactly what is drawn at every step.
#include <QKeyEvent>
#include <QScreen>
#include <QLineEdit>
#include <QTest>

#include "view_fixture.h"

namespace view_tests {
namespace {

TEST(Scale, APixelIsInsideARectangleExactlyWhenItsTwipsAre) {
  for (int step = 1; step <= 4; ++step) {
    const qtview::Scale s{double(step)};
    for (int edge = -1500; edge <= 9000; ++edge) {
      const int first = s.px(edge);  // the first pixel drawn from this edge on
      for (int x = first - 2; x <= first + 2; ++x) {
        ASSERT_EQ(x >= first, s.twips(x) >= edge) << "step " << step << ", edge " << edge << ", x " << x;
      }
    }
  }
}

class ZoomTest : public ViewTest {
 protected:
  void press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWidget* target = mainWindow().widgetOf(&game->Form1.Text1);
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  }
  QSize client() { return mainWindow().size(); }
};

TEST_F(ZoomTest, CtrlKeysStepTheZoomAndReachNothingElse) {
  auto& f = game->Form1;
  int answerChecks = 0;
  f.Command2.onClick = [&] { ++answerChecks; };
  mainWindow().activateWindow();
  QApplication::setActiveWindow(&mainWindow());
  dispatcher.run([&f] {
    f.setFocus(f.Text1);
    f.Text1.text = "12";
  });
  QApplication::processEvents();
  const QSize one(368, 257);
  // The offscreen screen is 800 pixels wide: from 3x on the main window would not fit, and stays
  // at 2x.
  ASSERT_EQ(mainWindow().screen()->availableGeometry().width(), 800);
  const struct {
    const char* what;
    int key;
    int zoom;
    int drawnAt;
  } steps[] = {
      {"Ctrl and = zooms in", Qt::Key_Equal, 2, 2},
      {"Ctrl and + zooms in, as far as the screen allows", Qt::Key_Plus, 3, 2},
      {"Ctrl and - zooms out", Qt::Key_Minus, 2, 2},
      {"Ctrl and 0 goes back to 1x", Qt::Key_0, 1, 1},
      {"no step below 1x", Qt::Key_Minus, 1, 1},
  };
  for (const auto& c : steps) {
    press(c.key);
    EXPECT_EQ(view->zoom(), c.zoom) << c.what;
    EXPECT_EQ(client(), one * c.drawnAt) << c.what;
  }
  for (int i = 0; i < 6; ++i) press(Qt::Key_Plus);
  EXPECT_EQ(view->zoom(), 4) << "no step above 4x";
  EXPECT_EQ(f.Text1.text, "12") << "the keys typed nothing";
  EXPECT_EQ(answerChecks, 0);
  EXPECT_EQ(f.Shape1.left, 1200) << "the game's twips stay the game's";
  press(Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(answerChecks, 1) << "other keys route as before";
}

// On a screen of 4K pixels every step fits; this suite runs again on such a screen.
class BigScreenZoomTest : public ZoomTest {
 protected:
  void SetUp() override {
    ZoomTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
  }
};

TEST_F(BigScreenZoomTest, EveryStepFitsAndDrawsAtItsSize) {
  for (int step = 1; step <= 4; ++step) {
    view->setZoom(step);
    EXPECT_EQ(mainWindow().size(), QSize(368, 257) * step);
    EXPECT_EQ(mainWindow().scale().zoom, step);
  }
}

// At every step a press on the first and the last drawn pixel of a control reaches it, and one
// just outside does not.
TEST_F(BigScreenZoomTest, ThePressHitsWhatIsDrawnAtEveryStep) {
  auto& f = game->Form1;
  std::vector<std::string> pressed;
  f.Image8.onMouseDown = [&](form::MouseButton) { pressed.push_back("Image8"); };
  f.Image9[1].onMouseDown = [&](form::MouseButton) { pressed.push_back("Image9"); };
  dispatcher.run([&f] { f.Image9[1].visible = true; });
  for (int step = 1; step <= 4; ++step) {
    view->setZoom(step);
    const qtview::Scale& s = mainWindow().scale();
    ASSERT_EQ(s.zoom, step);
    // The booklet on the window itself; bottle 1 inside the play area's frame.
    const QRect booklet = s.rect(f.Image8.left, f.Image8.top, f.Image8.width, f.Image8.height);
    const int inset = 120 + form::PictureBoxBorderTwips;
    const QRect bottle = s.rect(inset + f.Image9[1].left, inset + f.Image9[1].top,
                                f.Image9[1].width, f.Image9[1].height);
    const struct {
      QPoint at;
      const char* expected;
    } probes[] = {
        {booklet.topLeft(), "Image8"},          {booklet.bottomRight(), "Image8"},
        {booklet.topLeft() - QPoint(1, 0), ""}, {booklet.bottomRight() + QPoint(0, 1), ""},
        {bottle.topLeft(), "Image9"},           {bottle.bottomRight(), "Image9"},
        {bottle.topLeft() - QPoint(0, 1), ""},  {bottle.bottomRight() + QPoint(1, 0), ""},
    };
    for (const auto& p : probes) {
      pressed.clear();
      dispatcher.run([&f] { f.Image9[1].visible = true; });  // a click drinks it
      QWidget* under = mainWindow().childAt(p.at);
      QWidget* target = under ? under : &mainWindow();
      QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(&mainWindow(), p.at));
      QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(&mainWindow(), p.at));
      EXPECT_EQ(pressed.empty() ? "" : pressed.front(), std::string(p.expected))
          << "step " << step << " at " << p.at.x() << "," << p.at.y();
    }
  }
}

}  // namespace
}  // namespace view_tests
