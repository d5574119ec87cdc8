// The keyboard and the screen reader through the real Qt view: Alt keys click from any focus and
// type nothing, Space and Enter press a focused button only in the settings window, the focus ring
// grows with the zoom, hover hints show the keys, and a screen reader's press is a click.
#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "core/records.h"
#include "qtview/drawing.h"
#include "qtview/widgets.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

class KeysViewTest : public ViewTest {
 protected:
  QWidget& widgetOf(const form::Control& c) { return *mainWindow().widgetOf(&c); }
  // Gives a widget of a window the keyboard focus, as the player's Tab or click would.
  void focus(QWidget& w) {
    QApplication::setActiveWindow(w.window());
    w.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &w);
  }
  // A key pressed and released where the focus is.
  static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m);
  }
};

TEST_F(KeysViewTest, AltKeysClickFromTheAnswerBoxAndTypeNothingThere) {
  auto& f = game->Form1;
  focus(widgetOf(f.Text1));
  key(Qt::Key_1, Qt::AltModifier);
  EXPECT_EQ(game->drill.operation, core::SignPlus) << "Alt+1 is the \"+\" button";
  key(Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(game->pet.age, 1) << "Alt+S is Start";
  EXPECT_TRUE(f.Timer1.enabled);
  const std::string problem = f.suji1.caption + f.suji2.caption;
  const std::size_t boxes = services.boxes.size();
  key(Qt::Key_Q, Qt::AltModifier);  // carried by no control
  key(Qt::Key_2, Qt::AltModifier);  // "×", which the hungry pet refuses
  EXPECT_EQ(f.Text1.text, "") << "no digit or letter reached the answer box";
  EXPECT_EQ(static_cast<QLineEdit&>(widgetOf(f.Text1)).text(), "");
  ASSERT_EQ(services.boxes.size(), boxes + 1) << "Alt+2 pressed \"×\": the hunger box";
  EXPECT_EQ(services.boxes.back().title, "はらへった");

  // A held key clicks once, as a held mouse button does.
  const int sound = game->settings.soundOn;
  QKeyEvent held(QEvent::KeyPress, Qt::Key_M, Qt::AltModifier, QStringLiteral("m"), true);
  QApplication::sendEvent(QApplication::focusWidget(), &held);
  EXPECT_EQ(game->settings.soundOn, sound) << "an auto-repeated Alt+M";
  key(Qt::Key_M, Qt::AltModifier);
  EXPECT_NE(game->settings.soundOn, sound) << "Alt+M is MUSIC";
}

// In the main window Enter and Space are the drill's whatever has the focus; in the settings
// window, which has no drill, they press the focused button.
TEST_F(KeysViewTest, SpaceAndEnterPressAFocusedButtonOnlyWhereTheDrillDoesNotTakeThem) {
  auto& f = game->Form1;
  focus(widgetOf(f.Command4));
  const int focusRequests = f.focusRequests;
  key(Qt::Key_Space);
  EXPECT_EQ(game->drill.operation, "") << "Space on \"+\" did not press it";
  EXPECT_EQ(f.focusRequests, focusRequests + 1)
      << "Space drew a problem and focused the answer box";

  dispatcher.run([&f] { f.Command4.click(); });
  focus(widgetOf(f.Command1));
  const int progress = game->drill.drinkProgress;
  key(Qt::Key_Return);
  EXPECT_EQ(game->pet.age, 0) << "Enter on スタート did not start a phrase";
  EXPECT_FALSE(f.Timer1.enabled);
  EXPECT_EQ(game->drill.drinkProgress, progress + 1) << "Enter checked the (empty, right) answer";

  // Enter, and the keypad's Enter as well, press 設定, which closes the window.
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& enter : enters) {
    SCOPED_TRACE(enter.what);
    dispatcher.run([&f] { f.Image8.click(); });
    qtview::FormWindow& settings = *view->windowOf(game->Form2);
    auto& w = game->Form2;
    ASSERT_TRUE(w.visible);
    focus(*settings.widgetOf(&w.Command2));
    key(Qt::Key_Space);
    EXPECT_EQ(w.Text1.text, "40") << "Space pressed 初期値";
    focus(*settings.widgetOf(&w.Command1));
    key(enter.key, enter.modifiers);
    EXPECT_EQ(game->settings.levelB, 40) << "pressed 設定";
    EXPECT_FALSE(w.visible) << "pressed 設定";
  }
}

TEST_F(KeysViewTest, HoverHintsShowTheHintAndTheKeyOnALineOfItsOwn) {
  auto& f = game->Form1;
  const int inset = 120 + form::PictureBoxBorderTwips;
  dispatcher.run([&f] { f.Image9[1].visible = true; });
  const struct {
    const char* what;
    QWidget* over;
    form::Point twips;  // in the window's client area
    QString hint;
  } cases[] = {
      {"the bare window", &mainWindow(), {5400, 3700}, ""},
      {"a care button",
       &widgetOf(f.Command4),
       {f.Command4.left + 30, f.Command4.top + 30},
       "えさ\nAlt+1"},
      {"the exit button",
       &widgetOf(f.Command9),
       {f.Command9.left + 30, f.Command9.top + 30},
       "Alt+X"},
      // The booklet's own hint is a label of the window, which shows beside it as it always has.
      {"the booklet", &mainWindow(), {f.Image8.left + 30, f.Image8.top + 30}, "Alt+H"},
      {"MUSIC", &mainWindow(), {f.Label20.left + 30, f.Label20.top + 30}, "Alt+M"},
      {"a bottle in the play area",
       &widgetOf(f.Picture1),
       {inset + f.Image9[1].left + 30, inset + f.Image9[1].top + 30},
       "Alt+D"},
  };
  for (const auto& c : cases) {
    const qtview::Scale& s = mainWindow().scale();
    const QPoint inWindow(s.px(c.twips.x), s.px(c.twips.y));
    const QPoint local =
        c.over == &mainWindow() ? inWindow : c.over->mapFrom(&mainWindow(), inWindow);
    QHelpEvent e(QEvent::ToolTip, local, c.over->mapToGlobal(local));
    QApplication::sendEvent(c.over, &e);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.hint) << c.what;
    QToolTip::hideText();
  }
  EXPECT_EQ(f.Label26.caption, "機能設定および説明") << "the game's own hint is as it was";
}

// What a screen reader is given for a drawn control: its name, and a press that is a click of
// the player's, which does nothing on a hidden control.
TEST_F(KeysViewTest, AScreenReadersPressOfADrawnControlIsAClick) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&mainWindow());
  ASSERT_NE(window, nullptr);
  const auto find = [](QAccessibleInterface* in, const QString& name) -> QAccessibleInterface* {
    for (int k = 0; k < in->childCount(); ++k) {
      if (QAccessibleInterface* c = in->child(k); c && c->text(QAccessible::Name) == name) return c;
    }
    return nullptr;
  };
  QAccessibleInterface* music = find(window, "MUSIC");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->actionInterface(), nullptr);
  ASSERT_EQ(game->settings.soundOn, 1);
  EXPECT_EQ(music->text(QAccessible::Description), "おと オン\nAlt+M");
  music->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(game->settings.soundOn, 0);
  EXPECT_EQ(music->text(QAccessible::Description), "おと オフ\nAlt+M")
      << "the switch says its state";
  EXPECT_TRUE(window->rect().contains(music->rect())) << "where the switch is drawn";

  QAccessibleInterface* play = find(window, "ペット");
  ASSERT_NE(play, nullptr);
  QAccessibleInterface* bottle = find(play, "ドリンク");
  ASSERT_NE(bottle, nullptr);
  EXPECT_TRUE(bottle->state().invisible) << "no bottle held";
  const int life = game->pet.life;
  bottle->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(game->pet.life, life) << "a hidden bottle is not drunk";
}

// A box of the settings window is named by the caption beside it, a button by its caption with
// its key; the window is built anew after its close box, and named again.
TEST_F(KeysViewTest, TheSettingsWindowsBoxesAndButtonsAreNamed) {
  auto& w = game->Form2;
  for (int opening = 1; opening <= 2; ++opening) {
    dispatcher.run([this] { game->Form1.Image8.click(); });
    qtview::FormWindow& settings = *view->windowOf(w);
    const struct {
      const form::Control* control;
      QString name, description;
    } cases[] = {{&w.Text1, "２レベル正解数", ""}, {&w.Text6, "７レベル正解数", ""},
                 {&w.Text8, "基準正解数", ""},     {&w.Text9, "知能基準値", ""},
                 {&w.Text7, "現在の正解数", ""},   {&w.Command1, "設定", "Alt+S"},
                 {&w.Command2, "初期値", "Alt+D"}};
    for (const auto& c : cases) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(settings.widgetOf(c.control));
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->text(QAccessible::Name), c.name) << opening;
      EXPECT_EQ(a->text(QAccessible::Description), c.description) << opening;
    }
    dispatcher.run([&w] { w.discard(); });
    QApplication::processEvents();
  }
}

// The ring around the focused control is two layout pixels thick, at every zoom.
class BigScreenFocusRingTest : public KeysViewTest {
 protected:
  void SetUp() override {
    KeysViewTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
  }
  // How many pixels from the left edge, in the middle row, are in the ring's colour.
  static int ringFromLeft(QWidget& w) {
    const QImage image = w.grab().toImage();
    const QColor ring = qtview::focusRingColour();
    int n = 0;
    while (n < image.width() && image.pixelColor(n, image.height() / 2) == ring) ++n;
    return n;
  }
};

// The contrast of two colours as accessibility guidelines reckon it: (L1 + 0.05) / (L2 + 0.05)
// of their relative luminances, the lighter one above.
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ring as it is drawn on a focused control stands out at 3 : 1 or more against the window
// around it, the teal main window and the lavender settings window.
TEST_F(KeysViewTest, TheFocusRingStandsOutAgainstTheWindowAroundIt) {
  const auto check = [this](const form::Form& window, QWidget& control) {
    focus(control);
    const QImage drawn = control.grab().toImage();
    const QColor ring = drawn.pixelColor(0, drawn.height() / 2);
    const QColor around = qtview::toQColor(window.back);
    EXPECT_GE(contrast(ring, around), 3.0)
        << window.name << " " << control.accessibleName().toStdString() << ": ring "
        << ring.name().toStdString() << " on " << around.name().toStdString();
  };
  check(game->Form1, widgetOf(game->Form1.Command4));
  check(game->Form1, widgetOf(game->Form1.Text1));
  dispatcher.run([this] { game->Form1.Image8.click(); });  // the settings window
  check(game->Form2, *view->windowOf(game->Form2)->widgetOf(&game->Form2.Command1));
  dispatcher.run([this] { game->Form2.discard(); });
  QApplication::processEvents();
}

TEST_F(BigScreenFocusRingTest, GrowsWithTheZoom) {
  auto& f = game->Form1;
  for (int step = 1; step <= 4; ++step) {
    view->setZoom(step);
    ASSERT_EQ(mainWindow().scale().zoom, step);
    for (QWidget* w : {&widgetOf(f.Command4), &widgetOf(f.Text1)}) {
      focus(*w);
      EXPECT_EQ(ringFromLeft(*w), 2 * step) << "at " << step << "x";
    }
    EXPECT_EQ(ringFromLeft(widgetOf(f.Command5)), 0) << "no ring without the focus";
  }
}

}  // namespace
}  // namespace view_tests
