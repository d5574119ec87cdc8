// The readings of the kana display as the view draws them at 1x to 4x, measured on the windows'
// own pixels: each reading is the difference between the window as it is and the window with that
// one caption left empty. Every reading is drawn at the size of the others, inside the frame
// around it; a care caption too long for its line takes a second one above the operand boxes.
#include <QScreen>
#include <algorithm>
#include <iostream>
#include <vector>

#include "core/kana_readings.h"
#include "qtview/light_painter.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

// The ink of one caption: where it is, and the height of each of its lines (rows of ink between
// blank rows).
struct Ink {
  QRect box;
  std::vector<int> lineHeights;
  int tallestLine() const {
    return lineHeights.empty() ? 0 : *std::max_element(lineHeights.begin(), lineHeights.end());
  }
};

Ink inkBetween(const QImage& with, const QImage& without) {
  Ink ink;
  int lineStart = -1;
  for (int y = 0; y <= with.height(); ++y) {
    bool row = false;
    for (int x = 0; y < with.height() && x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      row = true;
      ink.box |= QRect(x, y, 1, 1);
    }
    if (row && lineStart < 0) lineStart = y;
    if (!row && lineStart >= 0) {
      ink.lineHeights.push_back(y - lineStart);
      lineStart = -1;
    }
  }
  return ink;
}

class BigScreenKanaSizesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
    dispatcher.run([this] { game->Form1.Image8.click(); });  // the settings window
    view->setKana(true);
    QApplication::processEvents();
  }
  qtview::FormWindow& settingsWindow() { return *view->windowOf(game->Form2); }

  // The ink of a label's caption as the window shows it now.
  Ink inkOf(qtview::FormWindow& w, form::Label& l) {
    const QImage shown = w.grab().toImage();
    const std::string caption = l.caption;
    dispatcher.run([&] { l.caption.clear(); });
    const QImage bare = w.grab().toImage();
    dispatcher.run([&] { l.caption = caption; });
    return inkBetween(shown, bare);
  }
  // The labels of a window that show a reading in the window's own font.
  static std::vector<form::Label*> readings(form::Form& f) {
    std::vector<form::Label*> out;
    for (form::LightControl* light : f.lights) {
      if (light->kind() != form::LightKind::Label || !light->visible) continue;
      auto* l = static_cast<form::Label*>(light);
      if (core::kanaText(l->caption) != l->caption && l->font.face.empty()) out.push_back(l);
    }
    return out;
  }
};

TEST_F(BigScreenKanaSizesTest, EveryReadingIsOfOneSizeAndInsideItsFrameAtOneToFourTimes) {
  auto& f = game->Form1;
  for (int step = 1; step <= 4; ++step) {
    view->setZoom(step);
    QApplication::processEvents();
    // The size of the game's own captions beside them: しぼう, which has no reading.
    const Ink own = inkOf(mainWindow(), f.Label4);
    ASSERT_GT(own.tallestLine(), 0);
    for (qtview::FormWindow* window : {&mainWindow(), &settingsWindow()}) {
      form::Form& form = window->form();
      const qtview::Scale& s = window->scale();
      ASSERT_EQ(s.zoom, step);
      for (form::Label* l : readings(form)) {
        const Ink ink = inkOf(*window, *l);
        const std::string what = l->caption + " at " + std::to_string(step) + "x";
        ASSERT_FALSE(ink.box.isEmpty()) << what;
        // Kana are a little shorter than their kanji and each other: a pixel or two at 1x.
        EXPECT_GE(ink.tallestLine(), own.tallestLine() - 2 * step) << what;
        EXPECT_LE(ink.tallestLine(), own.tallestLine() + 2 * step) << what;
        for (const form::LightControl* light : form.lights) {
          if (light->kind() != form::LightKind::Shape) continue;
          const auto& frame = static_cast<const form::Shape&>(*light);
          if (frame.shape != form::ShapeKind::RoundedRectangle ||
              !frame.contains({l->left, l->top}))
            continue;
          const QRect inside =
              s.rect(frame.left, frame.top, frame.width, frame.height).adjusted(1, 1, -1, -1);
          EXPECT_TRUE(inside.contains(ink.box))
              << what << ": " << ink.box.right() << " past " << inside.right();
        }
      }
    }
    // The four care captions: one size, and a long one on two lines above the operand boxes.
    const struct {
      form::Label& label;
      std::size_t lines;
    } care[] = {{f.Label7, 1}, {f.Label8, 2}, {f.Label9, 1}, {f.Label10, 2}};
    const int first = inkOf(mainWindow(), f.Label7).tallestLine();
    for (const auto& c : care) {
      const Ink ink = inkOf(mainWindow(), c.label);
      const std::string what = c.label.caption + " at " + std::to_string(step) + "x";
      EXPECT_EQ(ink.lineHeights.size(), c.lines) << what;
      EXPECT_LE(std::abs(ink.tallestLine() - first), step) << what;
      EXPECT_LT(ink.box.bottom(), mainWindow().scale().px(f.suji1.top)) << what;
    }
  }
}

}  // namespace
}  // namespace view_tests
