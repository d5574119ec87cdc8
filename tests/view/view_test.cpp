/*
 * Drives the real Qt widgets of a started game and checks both directions of the link between
 * model and view. Changes made to the forms inside dispatcher.run must show in windows, pixels and
 * timers, while keys, clicks and the close box must reach the model's handlers. Several tests put
 * their own handlers in place of the game's, so that they observe the routing without the rules of
 * play. The last ones end the program through the fake platform's answers, and rebuild the view at
 * another scale.
 */
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>
#include <QTimer>

#include "view_fixture.h"

namespace view_tests {
namespace {

const QColor SkyBlue(0, 128, 255);
const QColor Teal(0, 128, 128);
const QColor White(255, 255, 255);

TEST_F(ViewTest, MainWindowShowsAtItsPlaceWithTheClientSizeOfTheLayout) {
  qtview::FormWindow& w = mainWindow();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.size(), QSize(368, 257));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("MORUPO"));
  EXPECT_EQ(w.pos(), QPoint(138, 132));
}

TEST_F(ViewTest, PaintsThePlayAreaTheWindowBackAndTheFigure) {
  const QImage shot = grab();
  struct Probe {
    QPoint at;
    QColor colour;
    const char* what;
  };
  // Points are in pixels, twips divided by 15: the body probe is (1597 / 15, 1150 / 15) = (106,
  // 76), two pixels below the body's top edge at 74. Moving a shape in the layout can push a probe
  // onto its edge.
  const Probe probes[] = {
      {{30, 30}, SkyBlue, "play area"},
      {{4, 4}, Teal, "window back"},
      {inPlayArea(1447, 1000), White, "body"},
      {{(3600 + 500) / 15, (240 + 120) / 15}, White, "back of the life bar"},
      // The picture stores lie under the play area, which covers them.
      {{(720 + 300) / 15, (720 + 300) / 15}, SkyBlue, "wing store under the play area"},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(shot.pixelColor(p.at), p.colour) << p.what;
  }
}

TEST_F(ViewTest, FeverFlushTintsTheBodyAndLeavesTheSkyAsItIs) {
  auto& f = game->Form1;
  f.Shape6.top = f.Shape1.top;  // over the upper half of the body and the sky beside it
  f.Shape6.left = f.Shape1.left - 200;
  f.Shape6.width = 800;
  // The shape was moved outside dispatcher.run, so the view is told by hand to take over the
  // change before the picture is grabbed.
  view->sync();
  const QImage shot = grab();
  // The AND works channel by channel: sky blue's green 0x80 AND 0xC0 stays 0x80, its red 0 stays 0
  // and its blue 0xFF stays 0xFF.
  const QColor flush = rgbOf(0x00FFC0FF);
  // White AND the flush is the flush; sky blue AND the flush is sky blue again.
  EXPECT_EQ(shot.pixelColor(inPlayArea(f.Shape1.left + 247, f.Shape1.top + 60)), flush);
  EXPECT_EQ(shot.pixelColor(inPlayArea(f.Shape1.left - 100, f.Shape1.top + 120)), SkyBlue);
}

TEST_F(ViewTest, SettingsWindowIsCreatedHiddenShownAgainAndDiscardedByItsCloseBox) {
  auto& g = *game;
  dispatcher.run([&] { g.Form1.Image8.click(); });
  qtview::FormWindow* first = view->windowOf(g.Form2);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(mainWindow().isVisible()) << "the main window stays usable";

  dispatcher.run([&] { g.Form2.visible = false; });
  EXPECT_EQ(view->windowOf(g.Form2), first) << "hiding keeps the window";
  EXPECT_FALSE(first->isVisible());

  dispatcher.run([&] { g.Form1.Image8.click(); });
  EXPECT_EQ(view->windowOf(g.Form2), first);
  EXPECT_TRUE(first->isVisible());

  // Unlike hiding, closing discards the window, so the pointer kept in first is not used from here
  // on; the next click has to make a new one.
  first->close();
  QApplication::processEvents();
  EXPECT_FALSE(g.Form2.created);
  EXPECT_EQ(view->windowOf(g.Form2), nullptr);

  dispatcher.run([&] { g.Form1.Image8.click(); });
  ASSERT_NE(view->windowOf(g.Form2), nullptr);
  EXPECT_TRUE(g.Form2.created);
  EXPECT_TRUE(view->windowOf(g.Form2)->isVisible());
}

TEST_F(ViewTest, TimersFollowTheModelAndAreRetimedFromTheirOwnHandler) {
  auto& t = game->Form1.Timer2;
  int ticks = 0;
  t.onTimer = [&] {
    ++ticks;
    t.interval = 10;  // the handler re-times its own timer
    if (ticks == 3) t.enabled = false;
  };
  dispatcher.run([&] {
    t.enabled = true;
    t.interval = 20;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
  // Ten periods of the 10 ms interval: a timer still running would have added ticks well within
  // this wait.
  QTest::qWait(100);
  EXPECT_EQ(ticks, 3) << "a timer switched off by its handler fires no more";
}

TEST_F(ViewTest, NoHandlerRunsInsideAnotherWhileABoxIsOpen) {
  auto& f = game->Form1;
  int timerTicks = 0;
  f.Timer4.onTimer = [&] { ++timerTicks; };
  dispatcher.run([&] {
    f.Timer4.interval = 5;
    f.Timer4.enabled = true;
  });
  // A handler that waits as a modal box does, spinning the event loop.
  dispatcher.run([&] { QTest::qWait(100); });
  // The 5 ms timer came due many times during the 100 ms wait, but the waiting handler was still
  // under way, so its ticks were held back.
  EXPECT_EQ(timerTicks, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return timerTicks > 0; }, 1000));
  EXPECT_GT(timerTicks, 0) << "the timer fires again once the handler is done";
}

// Replaces the click handlers that Enter and Space lead to: Command2 counts, and Command3 empties
// the answer box and focuses it. The window is made active before the tests send keys, because Qt
// reports a focus widget only in an active window.
class KeyRoutingTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    auto& f = game->Form1;
    f.Command2.onClick = [this] { ++answerChecks; };
    f.Command3.onClick = [&f] {
      f.Text1.text.clear();
      f.setFocus(f.Text1);
    };
    mainWindow().activateWindow();
    QApplication::setActiveWindow(&mainWindow());
    dispatcher.run([&f] { f.setFocus(f.Text1); });
    QApplication::processEvents();
  }
  QLineEdit& answerBox() { return *static_cast<QLineEdit*>(mainWindow().widgetOf(&game->Form1.Text1)); }
  int answerChecks = 0;
};

TEST_F(KeyRoutingTest, DigitsAreTypedEnterChecksWithoutTypingSpaceLeavesOneBlank) {
  ASSERT_EQ(QApplication::focusWidget(), &answerBox());
  QTest::keyClicks(&answerBox(), QStringLiteral("12"));
  EXPECT_EQ(game->Form1.Text1.text, "12");
  QTest::keyClick(&answerBox(), Qt::Key_Return);
  EXPECT_EQ(answerChecks, 1);
  EXPECT_EQ(game->Form1.Text1.text, "12");
  // Space first runs Command3, which clears "12", and then types its blank, leaving " ". In the
  // opposite order the clearing would take the blank too and leave nothing.
  QTest::keyClick(&answerBox(), Qt::Key_Space);
  EXPECT_EQ(game->Form1.Text1.text, " ");
  EXPECT_EQ(answerBox().text(), QStringLiteral(" "));
}

TEST_F(KeyRoutingTest, ClickingAButtonMovesTheFocusAndTheKeysStillRoute) {
  auto* plus = mainWindow().widgetOf(&game->Form1.Command4);
  QTest::mouseClick(plus, Qt::LeftButton);
  EXPECT_EQ(game->Form1.focus, &game->Form1.Command4);
  QTest::keyClick(plus, Qt::Key_Return);
  EXPECT_EQ(answerChecks, 1);
  // Space draws a problem, which gives the answer box the focus; the blank stays with the button.
  QTest::keyClick(plus, Qt::Key_Space);
  EXPECT_EQ(game->Form1.Text1.text, "");
}

}  // namespace
}  // namespace view_tests

namespace view_tests {
namespace {

// Tab visits the shown controls in reading order: the care buttons as they stand, left to right,
// the exit, the answer box and Start.
TEST_F(ViewTest, TabGoesInReadingOrder) {
  dispatcher.run([this] { game->Form1.Command4.click(); });  // Start shows
  QApplication::setActiveWindow(&mainWindow());
  mainWindow().widgetOf(&game->Form1.Command4)->setFocus();
  QApplication::processEvents();
  std::vector<std::string> visited;
  // Seven controls take the focus, so the eighth entry shows that Tab wraps round to the first.
  for (int i = 0; i < 8; ++i) {
    const form::Control* c = mainWindow().controlOf(QApplication::focusWidget());
    visited.push_back(c ? c->name : "?");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Command4", "Command5", "Command7", "Command8",
                                               "Command9", "Text1", "Command1", "Command4"}));
}

TEST_F(ViewTest, ARightPressOnAButtonIsAMouseDownAndNoClick) {
  auto& b = game->Form1.Command4;
  std::vector<std::string> events;
  b.onMouseDown = [&](form::MouseButton button) {
    events.push_back(button == form::MouseButton::Right ? "right down" : "left down");
  };
  b.onClick = [&] { events.push_back("click"); };
  QWidget* widget = mainWindow().widgetOf(&b);
  QTest::mouseClick(widget, Qt::RightButton);
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(events, (std::vector<std::string>{"right down", "left down", "click"}));
}

// The frame's close box asks as "終 了" does: Yes saves and ends, No goes back to the game with
// the steps of a refused exit.
class FrameClose : public ViewTest, public ::testing::WithParamInterface<core::Platform::Answer> {};

TEST_P(FrameClose, AsksAsTheExitButtonDoes) {
  const bool yes = GetParam() == core::Platform::Answer::Yes;
  // A running phrase gives the No case something to stop: without it the timer and caption checks
  // below would prove nothing.
  dispatcher.run([&] {
    game->Form1.Command4.click();
    game->Form1.Command1.click();  // a phrase runs
  });
  // The fake platform gives this answer to the confirmation box, and onEnd passes the program's
  // end on to the view. With Yes the dispatcher ends and the file exists; with No neither holds,
  // so one flag serves as the expected value of both.
  services.answers = {GetParam()};
  services.onEnd = [this] { view->endProgram(); };
  mainWindow().close();
  ASSERT_EQ(services.boxes.size(), 1u);
  EXPECT_EQ(services.boxes[0].title, "終了の確認");
  EXPECT_EQ(dispatcher.ended(), yes);
  EXPECT_EQ(std::filesystem::exists(folder / "morupo.ini"), yes) << "saved on Yes alone";
  if (!yes) {
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_FALSE(game->Form1.Timer1.enabled) << "the phrase stops";
    EXPECT_EQ(game->Form1.suji1.caption, "");
  }
}
INSTANTIATE_TEST_SUITE_P(View, FrameClose,
                         ::testing::Values(core::Platform::Answer::Yes, core::Platform::Answer::No));

TEST_F(ViewTest, TheConfirmedExitEndsAtOnceAfterSaving) {
  int ticks = 0;
  game->Form1.Timer3.onTimer = [&] { ++ticks; };
  dispatcher.run([&] {
    game->Form1.Timer3.interval = 5;
    game->Form1.Timer3.enabled = true;
  });
  services.answers = {core::Platform::Answer::Yes};
  services.onEnd = [this] { view->endProgram(); };
  QTest::mouseClick(mainWindow().widgetOf(&game->Form1.Command9), Qt::LeftButton);
  EXPECT_TRUE(dispatcher.ended());
  EXPECT_TRUE(std::filesystem::exists(folder / "morupo.ini"));
  // Ten periods of the timer switched on above: a tick in this time would mean that a handler
  // still ran after the end.
  QTest::qWait(50);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(mainWindow().isVisible());
}

}  // namespace
}  // namespace view_tests

namespace view_tests {
namespace {

TEST_F(ViewTest, AZoomChangesOnlyTheView) {
  // The old view goes first, because the assignment alone would build the new one while the old
  // still served the same forms and dispatcher.
  view.reset();
  view = std::make_unique<qtview::View>(std::vector<form::Form*>{&game->Form1, &game->Form2},
                                          dispatcher, qtview::Scale{2.0});
  view->sync();
  qtview::FormWindow& w = mainWindow();
  EXPECT_EQ(w.size(), QSize(736, 514));
  EXPECT_EQ(w.widgetOf(&game->Form1.Command9)->geometry(), QRect(496, 288, 82, 50));
  const QImage shot = grab();
  // The body's top edge, at twice the distance from the play area's corner.
  const int bodyTop = (120 + 30 + game->Form1.Shape1.top) * 2 / 15;
  // With the body's top at 960 twips, bodyTop is 1110 * 2 / 15 = 148, so the probes at 154 and 142
  // lie six pixels to either side of the edge, clear of its smoothing.
  EXPECT_EQ(shot.pixelColor(2 * (120 + 30 + 1447) / 15, bodyTop + 6), White);
  EXPECT_EQ(shot.pixelColor(2 * (120 + 30 + 1447) / 15, bodyTop - 6), SkyBlue);
  EXPECT_EQ(game->Form1.Shape1.top, 960) << "the game's coordinates stay in twips";
}

}  // namespace
}  // namespace view_tests
