#pragma once
#include <QPoint>
#include <QRect>
#include <cmath>

#include "form/controls.h"

namespace qtview {

// Twips to pixels through one factor: 15 twips a pixel at zoom 1. Every coordinate of the game
// stays in twips; only the view knows pixels.
struct Scale {
  double zoom = 1.0;

  // Halves round up, for negative places too, so that a rectangle moved by whole pixels keeps its
  // size in pixels.
  int px(int twips) const {
    return static_cast<int>(std::floor(twips * zoom / form::TwipsPerPixel + 0.5));
  }
  // The twips of the pixel at this place, chosen so that the pixel lies inside a drawn rectangle
  // exactly when this point lies inside the rectangle's twips: mouse hits follow the drawing.
  int twips(int pixels) const {
    return static_cast<int>(std::ceil((pixels + 0.5) * form::TwipsPerPixel / zoom)) - 1;
  }
  // Edges are rounded, not sizes, so neighbouring rectangles meet without gaps.
  QRect rect(int left, int top, int width, int height) const {
    const int x = px(left), y = px(top);
    return {x, y, px(left + width) - x, px(top + height) - y};
  }
  form::Point toTwips(QPoint p) const { return {twips(p.x()), twips(p.y())}; }
};

}  // namespace qtview
