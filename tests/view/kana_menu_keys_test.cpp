// The kana display's switch without a mouse, through the real view: the Menu key and Shift+F10
// open its menu from any focus of either window, K in the menu and Alt+K in the window switch it,
// and at 3x and 4x its entry is drawn whole.
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTest>

#include "view_fixture.h"

namespace view_tests {
namespace {

// Drives the kana switch by key events alone and reads the result from the view and from the menu
// it opens. SetUp opens the settings window, so a test has both windows at hand. A test then calls
// focus(), which settles which widget has the focus, next key(), which sends to that widget, and
// last openMenu(), which looks for the result in the window concerned. The big-screen fixture adds
// the program's font, and its test renders the open menu into a paint device that records texts
// instead of pixels.
class KanaMenuKeysTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    dispatcher.run([this] { game->Form1.Image8.click(); });  // the settings window
    QApplication::processEvents();
  }
  qtview::FormWindow& settingsWindow() { return *view->windowOf(game->Form2); }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void focus(QWidget& w) {
    QApplication::setActiveWindow(w.window());
    w.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &w);
  }
  static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), m);
    QApplication::processEvents();
  }
  static QMenu* openMenu(qtview::FormWindow& w) {
    // findChild also finds a menu that is hidden, so visibility decides: null means either no menu
    // yet or one that has closed.
    QMenu* menu = w.findChild<QMenu*>(QStringLiteral("kanaMenu"));
    return menu && menu->isVisible() ? menu : nullptr;
  }
};

TEST_F(KanaMenuKeysTest, TheMenuKeyAndShiftF10OpenTheSwitchFromEveryFocus) {
  auto& f = game->Form1;
  auto& w = game->Form2;
  const struct {
    const char* what;
    bool settings;
    // A reference, because widgetOf() is asked by the control's address and a copy would have
    // another one.
    const form::Control& focused;
    int key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {"Menu in the answer box", false, f.Text1, Qt::Key_Menu, Qt::NoModifier},
      {"Shift+F10 in the answer box", false, f.Text1, Qt::Key_F10, Qt::ShiftModifier},
      {"Menu on a care button", false, f.Command4, Qt::Key_Menu, Qt::NoModifier},
      {"Shift+F10 on the exit button", false, f.Command9, Qt::Key_F10, Qt::ShiftModifier},
      {"Menu in a box of the settings window", true, w.Text1, Qt::Key_Menu, Qt::NoModifier},
      {"Shift+F10 on せってい", true, w.Command1, Qt::Key_F10, Qt::ShiftModifier},
  };
  // The state the display should have before each case. Every pass switches once, so the entry is
  // expected unchecked, checked, unchecked and so on, and the sixth case leaves the display off
  // again.
  bool on = false;
  for (const auto& c : cases) {
    qtview::FormWindow& window = c.settings ? settingsWindow() : mainWindow();
    focus(*window.widgetOf(&c.focused));
    key(c.key, c.modifiers);
    QMenu* menu = openMenu(window);
    ASSERT_TRUE(menu) << c.what;
    ASSERT_EQ(menu->actions().size(), 1) << c.what;
    EXPECT_EQ(menu->activeAction(), menu->actions().front()) << c.what << ": the entry is selected";
    EXPECT_EQ(menu->actions().front()->isChecked(), on) << c.what;
    EXPECT_EQ(QApplication::activePopupWidget(), menu) << c.what << ": no menu of the focused box";
    // Sent to the menu itself, since key() aims at the focus widget.
    QTest::keyClick(menu, Qt::Key_K);  // the entry's own key
    QApplication::processEvents();
    on = !on;
    EXPECT_EQ(view->kana(), on) << c.what;
    EXPECT_FALSE(openMenu(window)) << c.what << ": the menu closes";
    // Both boxes are looked at whichever had the focus, so a K that slipped through as typing
    // shows up in either.
    EXPECT_EQ(f.Text1.text, "") << c.what;
    EXPECT_EQ(w.Text1.text, "80") << c.what << ": nothing typed";
  }
}

TEST_F(KanaMenuKeysTest, AltKSwitchesFromBothWindowsAndNoControlCarriesIt) {
  for (const form::Form* form :
       std::initializer_list<const form::Form*>{&game->Form1, &game->Form2}) {
    // A control with K as its access key would compete with the window for Alt+K.
    for (const form::Control* c : form->windowed) EXPECT_NE(c->access.key, U'K') << c->name;
    for (const form::Control* c : form->lights) EXPECT_NE(c->access.key, U'K') << c->name;
  }
  // A clicked control asks for a sound, so an unchanged count after both presses means that none
  // was clicked.
  const std::size_t clicks = services.media.size();
  focus(*mainWindow().widgetOf(&game->Form1.Text1));
  key(Qt::Key_K, Qt::AltModifier);
  EXPECT_TRUE(view->kana());
  // The second press comes from the other window and switches off what the first switched on: the
  // state belongs to the view, not to a window.
  focus(*settingsWindow().widgetOf(&game->Form2.Text8));
  key(Qt::Key_K, Qt::AltModifier);
  EXPECT_FALSE(view->kana());
  EXPECT_EQ(services.media.size(), clicks) << "no control was clicked";
  EXPECT_EQ(game->Form2.Text8.text, "20") << "nothing typed";
}

class BigScreenKanaMenuKeysTest : public KanaMenuKeysTest {
 protected:
  void SetUp() override {
    KanaMenuKeysTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
    // The program's own font for everything Qt draws, as the program sets it.
    applicationFont = QApplication::font();
    QApplication::setFont(qtview::toQFont(game->Form1.font, game->Form1.font, qtview::Scale{}));
  }
  // The application font is shared by the whole process, so it is put back for the tests that
  // follow. Google Test calls this after a skip too; the field is then still a default QFont,
  // which stands for the application's own font.
  void TearDown() override {
    QApplication::setFont(applicationFont);
    KanaMenuKeysTest::TearDown();
  }
  QFont applicationFont;
};

// A paint device that keeps the texts drawn on it: what the style drew as the entry's text, whole
// or shortened with "…".
class TextsDrawn : public QPaintDevice {
 public:
  explicit TextsDrawn(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  QStringList texts() const { return engine_.texts; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return size_.width();
      case PdmHeight:
        return size_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      // Qt expects the ratio multiplied by its fixed scale here, so a ratio of 1 is the scale
      // itself; a plain 1 would mean a tiny fraction.
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 1;
    }
  }

 private:
  struct Engine : QPaintEngine {
    // QPainter draws nothing on a device whose engine returns false here.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    // One text can arrive in several items, which is why the test joins them before it searches.
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return User; }
    QStringList texts;
  };
  QSize size_;
  // Mutable because paintEngine() is const yet must hand out an engine that can be written to.
  mutable Engine engine_;
};

// The entry's text is drawn whole beside the check mark at every zoom: the style shortens a text
// wider than the place the menu gives it.
TEST_F(BigScreenKanaMenuKeysTest, TheEntryIsWholeAtEveryZoom) {
  for (int step = 1; step <= 4; ++step) {
    view->setZoom(step);
    QApplication::processEvents();
    const std::pair<qtview::FormWindow*, const form::Control*> windows[] = {
        {&mainWindow(), &game->Form1.Text1}, {&settingsWindow(), &game->Form2.Text1}};
    for (const auto& [window, focused] : windows) {
      focus(*window->widgetOf(focused));
      key(Qt::Key_Menu);
      QMenu* menu = openMenu(*window);
      ASSERT_TRUE(menu) << step << "x";
      // Without this, a menu left in a small font at 4x would pass the checks below with room to
      // spare.
      EXPECT_EQ(menu->font().pixelSize(), window->font().pixelSize()) << step << "x";
      // Takes the size of the menu as shown, so the style has the same room for the text as on the
      // screen.
      TextsDrawn drawn(menu->size());
      menu->render(&drawn);
      const QString text = drawn.texts().join(QString());
      EXPECT_TRUE(text.contains(QStringLiteral("かなで ひょうじ")))
          << step << "x: " << text.toStdString();
      EXPECT_FALSE(text.contains(QChar(0x2026))) << step << "x: " << text.toStdString();
      // Closed before the next pass, which moves the focus to the other window or changes the
      // zoom.
      menu->close();
      QApplication::processEvents();
    }
  }
}

}  // namespace
}  // namespace view_tests
