// Captions keep their margins at every zoom: the free pixels between a caption's ink and the edges
// of its box (inside its frame, or up to the bar beside it) at zoom z are z times those at 1x,
// give or take the rounding of a pixel at 1x, and at 1x no caption touches its edges.
#include <QScreen>

#include "qtview/light_painter.h"
#include "view_fixture.h"

namespace view_tests {
namespace {

class BigScreenCaptionMargins : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    if (mainWindow().screen()->availableGeometry().width() < 3000) GTEST_SKIP() << "a small screen";
  }
  // The pixels the label's caption changes in the window as it shows now.
  QRect inkOf(form::Label& l) {
    const QImage shown = grab();
    const std::string caption = l.caption;
    dispatcher.run([&l] { l.caption.clear(); });
    const QImage without = grab();
    dispatcher.run([&] { l.caption = caption; });
    QRect ink;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
      }
    }
    return ink;
  }
};

struct Margins {
  int left, right;
};

TEST_F(BigScreenCaptionMargins, StayAsTheyAreAt1xTimesTheZoom) {
  auto& f = game->Form1;
  const struct {
    form::Label* label;
    const form::Shape* bar;  // the bar the caption stands beside, if any
  } captions[] = {
      {&f.Label20, nullptr}, {&f.Label4, &f.Shape12}, {&f.Label3, &f.Shape11},
      {&f.Label13, &f.Shape15}, {&f.Label14, &f.Shape4}, {&f.Label5, nullptr},
      {&f.Label7, nullptr}, {&f.Label8, nullptr}, {&f.Label9, nullptr}, {&f.Label10, nullptr},
  };
  for (const auto& c : captions) {
    const form::Label& l = *c.label;
    std::vector<Margins> byZoom;
    for (int step = 1; step <= 4; ++step) {
      view->setZoom(step);
      const qtview::Scale& s = mainWindow().scale();
      ASSERT_EQ(s.zoom, step);
      const QRect ink = inkOf(*c.label);
      ASSERT_FALSE(ink.isNull()) << l.caption;
      const int frame = l.border ? qtview::frameWidth(s) : 0;
      QRect box = s.rect(l.left, l.top, l.width, l.height).adjusted(frame, frame, -frame, -frame);
      if (c.bar) box.setRight(std::min(box.right(), s.px(c.bar->left) - 1));
      byZoom.push_back({ink.left() - box.left(), box.right() - ink.right()});
    }
    const Margins one = byZoom.front();
    EXPECT_GE(one.left, 1) << l.caption << " touches the left of its box at 1x";
    EXPECT_GE(one.right, 1) << l.caption << " touches the right of its box at 1x";
    for (int step = 2; step <= 4; ++step) {
      const Margins m = byZoom[step - 1];
      EXPECT_NEAR(m.left, one.left * step, step) << l.caption << " at " << step << "x";
      EXPECT_NEAR(m.right, one.right * step, step) << l.caption << " at " << step << "x";
    }
  }
}

}  // namespace
}  // namespace view_tests
