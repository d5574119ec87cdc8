#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <QPainter>

#include "form/controls.h"
#include "qtview/drawing.h"
#include "qtview/paint_cache.h"
#include "qtview/scale.h"

namespace qtview {

class LightSnapshot;

// Paints the exposed region (in the container's pixels, at the origin of its client area) one
// rectangle at a time, clipped to it: first its ground, then the light controls that reach into it,
// back to front. Within a clip of one rectangle Qt copies and blends on this thread; a clip of many
// goes through its span painter, which shares a repaint of a few dozen rows among worker threads.
// Where each control paints is taken from the snapshot of the last sync when it saw these controls.
void paintLights(QPainter& p, PaintCache& cache, const form::Container& c,
                 const form::Font& windowFont, const Scale& scale, const QRegion& exposed,
                 const LightSnapshot& seen, const std::function<void(const QRect&)>& ground);
// Where a label's caption or reading is drawn, in its container's pixels.
QRect captionRect(const PaintCache& cache, const form::Label& l, const Scale& s);
// Where a light control paints, in its container's pixels.
QRect paintedRect(PaintCache& cache, const form::LightControl& c, const form::Font& windowFont,
                  const Scale& s);

}  // namespace qtview
