#include "qtview/aim_mark.h"

#include <QPainter>
#include <algorithm>

namespace qtview {

namespace {

// At 1x: each arm reaches 7 pixels from the middle, the white bar is 1 pixel wide and its black
// edge 1 pixel on each side.
constexpr int ArmPx = 7;
constexpr int EdgePx = 1;

int zoomed(int pixels, const Scale& s) {
  return std::max(pixels, s.px(pixels * form::TwipsPerPixel));
}

QPoint middleOf(const form::AimMark& aim, const Scale& s) {
  return {s.px(aim.at.x), s.px(aim.at.y)};
}

// The two bars of the cross, each as wide as `half` on both sides of the middle line.
void paintCross(QPainter& p, QPoint c, int arm, int half, const QColor& colour) {
  p.fillRect(QRect(c.x() - arm, c.y() - half, 2 * arm + 1, 2 * half + 1), colour);
  p.fillRect(QRect(c.x() - half, c.y() - arm, 2 * half + 1, 2 * arm + 1), colour);
}

}  // namespace

QRect aimMarkRect(const form::AimMark& aim, const Scale& s) {
  if (!aim.shown()) return {};
  const int reach = zoomed(ArmPx + EdgePx, s);
  const QPoint c = middleOf(aim, s);
  return {c.x() - reach, c.y() - reach, 2 * reach + 1, 2 * reach + 1};
}

void paintAimMark(QPainter& p, const form::AimMark& aim, const Scale& s) {
  if (!aim.shown()) return;
  const QPoint c = middleOf(aim, s);
  const int arm = zoomed(ArmPx, s);
  const int edge = zoomed(EdgePx, s);
  const int half = std::max(0, s.px(form::TwipsPerPixel) / 2);  // the white bar's half width
  paintCross(p, c, arm + edge, half + edge, Qt::black);
  paintCross(p, c, arm, half, Qt::white);
}

}  // namespace qtview
