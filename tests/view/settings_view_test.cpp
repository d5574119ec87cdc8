// The settings window through the real Qt view: it opens beside the running game, keeps the keys
// typed into its boxes, wraps its labels and hides in favour of the main window.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "view_fixture.h"

namespace view_tests {
namespace {

class SettingsViewTest : public ViewTest {
 protected:
  // Feeding chosen, Start pressed, then the booklet clicked.
  void SetUp() override {
    ViewTest::SetUp();
    auto& f = game->Form1;
    dispatcher.run([&f] { f.Command4.click(); });
    dispatcher.run([&f] { f.Command1.click(); });
    dispatcher.run([&f] { f.Image8.click(); });
    ASSERT_NE(settingsWindow(), nullptr);
  }
  qtview::FormWindow* settingsWindow() { return view->windowOf(game->Form2); }
  QWidget& widgetOf(const form::Control& c) { return *settingsWindow()->widgetOf(&c); }
};

TEST_F(SettingsViewTest, TheMainWindowsTimersGoOnBesideIt) {
  ASSERT_TRUE(settingsWindow()->isVisible());
  const int tick = game->drill.tick;
  EXPECT_TRUE(QTest::qWaitFor([&] { return game->drill.tick >= tick + 3; }, 2000))
      << "the phrase clock stood at " << game->drill.tick;
}

// Enter and Space typed into a box of the settings window stay there: the main window's answer
// check and new problem do not run.
TEST_F(SettingsViewTest, KeysTypedIntoItsBoxesStayThere) {
  auto& edit = static_cast<QLineEdit&>(widgetOf(game->Form2.Text1));
  QApplication::setActiveWindow(settingsWindow());
  edit.setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &edit);
  const auto& f = game->Form1;
  const std::string problem = f.suji1.caption + f.Label1.caption + f.suji2.caption;
  const int focusRequests = f.focusRequests;
  const int life = game->pet.life;

  dispatcher.run([this] { game->Form2.Text1.text.clear(); });
  QTest::keyClicks(&edit, QStringLiteral("1 2"));
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Space);

  EXPECT_EQ(game->Form2.Text1.text, "1 2 ");
  EXPECT_EQ(services.beeps, 0) << "no answer was checked";
  EXPECT_EQ(game->pet.life, life);
  EXPECT_EQ(f.focusRequests, focusRequests) << "no new problem was drawn";
  EXPECT_EQ(f.suji1.caption + f.Label1.caption + f.suji2.caption, problem);
}

// Tab visits the boxes in reading order: the counts, the growth levels down the left column and
// then the right, the drink quota, the fortune threshold, then "設定" and "初期値".
TEST_F(SettingsViewTest, TabGoesInReadingOrder) {
  QApplication::setActiveWindow(settingsWindow());
  widgetOf(game->Form2.Text7).setFocus();
  QApplication::processEvents();
  std::vector<std::string> visited;
  for (int i = 0; i < 13; ++i) {
    const form::Control* c = settingsWindow()->controlOf(QApplication::focusWidget());
    visited.push_back(c ? c->name : "?");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Text7", "Text10", "Text1", "Text2", "Text3",
                                               "Text4", "Text5", "Text6", "Text8", "Text9",
                                               "Command1", "Command2", "Text7"}));
}

// A value longer than its box shows its start, the sign included, and what an input method
// would make full-width never reaches the boxes.
TEST_F(SettingsViewTest, ABoxShowsItsValueFromTheStartAndTakesNoInputMethod) {
  auto& edit = static_cast<QLineEdit&>(widgetOf(game->Form2.Text1));
  dispatcher.run([this] { game->Form2.Text1.text = "-32768"; });
  ASSERT_GT(edit.fontMetrics().horizontalAdvance(edit.text()), edit.contentsRect().width())
      << "the value is longer than its box";
  EXPECT_EQ(edit.cursorPosition(), 0);
  for (const form::TextBox* box : {&game->Form2.Text1, &game->Form2.Text6, &game->Form2.Text8,
                                   &game->Form2.Text9}) {
    EXPECT_FALSE(widgetOf(*box).testAttribute(Qt::WA_InputMethodEnabled)) << box->name;
  }
}

// "設定" takes the typed box, hides the window and brings the main window forward.
TEST_F(SettingsViewTest, SetHidesItAndBringsTheMainWindowForward) {
  auto& edit = static_cast<QLineEdit&>(widgetOf(game->Form2.Text8));
  dispatcher.run([this] { game->Form2.Text8.text.clear(); });
  QTest::keyClicks(&edit, QStringLiteral("7.5"));
  ASSERT_EQ(game->Form2.Text8.text, "7.5");
  QApplication::setActiveWindow(settingsWindow());
  QTest::mouseClick(&widgetOf(game->Form2.Command1), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(game->settings.drinkQuota, 8);
  EXPECT_FALSE(settingsWindow()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &mainWindow(); }, 1000));
}

// The long captions wrap inside their labels: their last lines hold text.
TEST_F(SettingsViewTest, LabelsWrapTheirTextInsideTheirWidth) {
  const QImage shot = settingsWindow()->grab().toImage();
  for (const form::Label* l : {&game->Form2.Label19, &game->Form2.Label15}) {
    const QRect r(l->left / 15, l->top / 15, l->width / 15, l->height / 15);
    const QRect lastLines(r.left(), r.top() + r.height() * 2 / 3, r.width(), r.height() / 3);
    int dark = 0;
    for (int y = lastLines.top(); y <= lastLines.bottom(); ++y) {
      for (int x = lastLines.left(); x <= lastLines.right(); ++x) dark += qGray(shot.pixel(x, y)) < 96;
    }
    EXPECT_GT(dark, 30) << l->name << ": nothing in its last lines";
  }
}

}  // namespace
}  // namespace view_tests
