#include "platform/light_snapshot.h"

#include <functional>
#include <string>

#include "platform/light_painter.h"

namespace platform {

namespace {

std::size_t lookOf(const form::Label& l) {
  std::size_t h = std::hash<std::string>{}(l.caption);
  for (std::size_t v : {std::size_t(l.align), std::size_t(l.transparent), std::size_t(l.border),
                        std::size_t(l.back), std::size_t(l.fore), std::hash<std::string>{}(l.font.face),
                        std::hash<double>{}(l.font.points), std::size_t(l.font.bold)}) {
    mixHash(h, v);
  }
  return h;
}

std::size_t lookOf(const form::Shape& s) {
  std::size_t h = std::size_t(s.shape);
  for (std::size_t v : {std::size_t(s.filled), std::size_t(s.fill), std::size_t(s.border),
                        std::size_t(s.maskPen)}) {
    mixHash(h, v);
  }
  return h;
}

std::size_t lookOf(const form::Line& l) {
  std::size_t h = std::size_t(l.colour);
  for (int v : {l.x1, l.y1, l.x2, l.y2}) mixHash(h, std::size_t(v));
  return h;
}

std::size_t lookOf(const form::LightControl& c) {
  switch (c.kind()) {
    case form::LightKind::Label: return lookOf(static_cast<const form::Label&>(c));
    case form::LightKind::Image: return std::size_t(static_cast<const form::Image&>(c).picture);
    case form::LightKind::Shape: return lookOf(static_cast<const form::Shape&>(c));
    case form::LightKind::Line: return lookOf(static_cast<const form::Line&>(c));
  }
  return 0;
}

// Joins rectangles while joining them repaints few more pixels: every rectangle of a repaint costs
// a request to the display and a pass of the painter, so nine balls moving side by side repaint
// as one or two rectangles, and two far apart stay apart.
std::vector<QRect> mergeNearby(std::vector<QRect> rects) {
  constexpr qint64 PixelsWorthARectangle = 4096;
  const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
  for (bool merged = true; merged && rects.size() > 1;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const QRect both = rects[i] | rects[j];
        if (area(both) - area(rects[i]) - area(rects[j]) > PixelsWorthARectangle) continue;
        rects[i] = both;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  return rects;
}

}  // namespace

std::optional<QRegion> LightSnapshot::changes(PaintCache& cache, const form::Container& c,
                                              const form::Font& windowFont, const Scale& s) {
  const bool sameControls = c.lights.size() == states_.size();
  std::vector<State> now;
  now.reserve(c.lights.size());
  for (std::size_t i = 0; i < c.lights.size(); ++i) {
    const form::LightControl& light = *c.lights[i];
    // A hidden control shows nothing: only its showing again counts, wherever it is by then.
    if (!light.visible) {
      now.push_back({});
      continue;
    }
    State state{{}, true, lookOf(light),
                s.rect(light.left, light.top, light.width, light.height), s.zoom};
    // Where a control paints follows from its place and look: one that kept both is not measured
    // again, which for a caption means finding its ink.
    const State* before = sameControls ? &states_[i] : nullptr;
    if (before && before->visible && before->look == state.look && before->box == state.box &&
        before->zoom == state.zoom) {
      state.rect = before->rect;
    } else {
      state.rect = paintedRect(cache, light, windowFont, s);
    }
    now.push_back(state);
  }
  std::optional<QRegion> region;
  if (sameControls) {
    std::vector<QRect> changed;
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == states_[i]) continue;
      if (states_[i].visible) changed.push_back(states_[i].rect);
      if (now[i].visible) changed.push_back(now[i].rect);
    }
    region.emplace();
    for (const QRect& r : mergeNearby(std::move(changed))) *region += r;
  }
  states_ = std::move(now);
  return region;
}

}  // namespace platform
