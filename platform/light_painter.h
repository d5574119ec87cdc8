#pragma once
#include <QPainter>

#include "form/controls.h"
#include "platform/scale.h"

namespace platform {

// Draws the light controls of a container back to front, at the origin of its client area.
void paintLights(QPainter& p, const form::Container& c, const form::Font& windowFont,
                 const Scale& scale);
// The sunken frame of picture boxes and bordered labels: two bands of `band` pixels each.
void paintSunkenFrame(QPainter& p, const QRect& r, int band);
// The width of that frame at the view's scale.
int frameWidth(const Scale& s);

}  // namespace platform
