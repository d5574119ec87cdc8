#pragma once
#include <QPoint>
#include <QRect>
#include <cmath>

#include "form/controls.h"

namespace platform {

// Twips to pixels through one factor: 15 twips a pixel at zoom 1. Every coordinate of the game
// stays in twips; only the view knows pixels.
struct Scale {
  double zoom = 1.0;

  int px(int twips) const { return static_cast<int>(std::lround(twips * zoom / form::TwipsPerPixel)); }
  int twips(int pixels) const {
    return static_cast<int>(std::lround(pixels * form::TwipsPerPixel / zoom));
  }
  // Edges are rounded, not sizes, so neighbouring rectangles meet without gaps.
  QRect rect(int left, int top, int width, int height) const {
    const int x = px(left), y = px(top);
    return {x, y, px(left + width) - x, px(top + height) - y};
  }
  form::Point toTwips(QPoint p) const { return {twips(p.x()), twips(p.y())}; }
};

}  // namespace platform
