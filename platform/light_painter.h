#pragma once
#include <QPainter>

#include "form/controls.h"
#include "platform/scale.h"

namespace platform {

// Draws the light controls of a container back to front, at the origin of its client area.
void paintLights(QPainter& p, const form::Container& c, const form::Font& windowFont,
                 const Scale& scale);
// The sunken two-pixel frame of picture boxes and bordered labels.
void paintSunkenFrame(QPainter& p, const QRect& r);

}  // namespace platform
