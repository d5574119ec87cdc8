#include "qtview/light_snapshot.h"

#include "qtview/cures.h"
#include "qtview/light_painter.h"

namespace qtview {

namespace {

LightSnapshot::Numbers numbersOf(const form::LightControl& c, form::LightKind k) {
  const int kind = int(k);
  switch (k) {
    case form::LightKind::Label: {
      const auto& l = static_cast<const form::Label&>(c);
      return {kind, int(l.align), int(l.transparent) | int(l.border) << 1, int(l.back), int(l.fore),
              0};
    }
    case form::LightKind::Image:
      return {kind, int(static_cast<const form::Image&>(c).picture), 0, 0, 0, 0};
    case form::LightKind::Shape: {
      const auto& s = static_cast<const form::Shape&>(c);
      return {kind, int(s.shape), int(s.filled) | int(s.maskPen) << 1, int(s.fill), int(s.border), 0};
    }
    case form::LightKind::Line: {
      const auto& l = static_cast<const form::Line&>(c);
      return {kind, l.x1, l.y1, l.x2, l.y2, int(l.colour)};
    }
  }
  return {kind, 0, 0, 0, 0, 0};
}

// Joins rectangles while joining them repaints few more pixels: every rectangle of a repaint costs
// a request to the display and a pass of the painter, so balls moving side by side repaint as one
// rectangle, and two far apart stay apart. What a rectangle is worth grows with the zoom: at 4x a
// ball's disc is sixteen times the pixels it is at 1x.
void mergeNearby(std::vector<QRect>& rects, double zoom) {
  const qint64 PixelsWorthARectangle = qint64(256 * zoom * zoom);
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
}

}  // namespace

bool LightSnapshot::looksAsBefore(const State& st, const form::LightControl& light) {
  const form::LightKind kind = light.kind();
  if (st.numbers != numbersOf(light, kind)) return false;
  if (kind != form::LightKind::Label) return true;
  const auto& l = static_cast<const form::Label&>(light);
  return st.caption == l.caption && st.font == l.font;
}

void LightSnapshot::takeLook(State& st, const form::LightControl& light) {
  const form::LightKind kind = light.kind();
  st.numbers = numbersOf(light, kind);
  if (kind != form::LightKind::Label) return;
  const auto& l = static_cast<const form::Label&>(light);
  st.caption = l.caption;
  st.font = l.font;
}

// Brings one control's state up to date; what it painted before and paints now, where that
// differs, goes to the changed rectangles.
void LightSnapshot::see(State& st, PaintCache& cache, const form::LightControl& light,
                        const form::Font& windowFont, const Scale& s) {
  // A hidden control shows nothing: only its showing again counts, wherever it is by then.
  if (!light.visible) {
    if (st.visible) changed_.push_back(st.rect);
    st.visible = false;
    return;
  }
  const Place place{light.left, light.top, light.width, light.height};
  const bool sameLook = st.visible && looksAsBefore(st, light);
  // Where a control paints follows from its place and look: one that kept both is not measured
  // again, which for a caption means finding its ink.
  if (sameLook && place == st.place && s.zoom == st.zoom) return;
  const QRect rect = paintedRect(cache, light, windowFont, s);
  if (!sameLook || rect != st.rect) {
    if (st.visible) changed_.push_back(st.rect);
    changed_.push_back(rect);
  }
  if (!sameLook) takeLook(st, light);
  st.visible = true;
  st.rect = rect;
  st.place = place;
  st.zoom = s.zoom;
}

std::optional<std::span<const QRect>> LightSnapshot::changes(PaintCache& cache,
                                                             const form::Container& c,
                                                             const form::Font& windowFont,
                                                             const Scale& s) {
  const bool sameControls = c.lights.size() == states_.size();
  if (!sameControls) states_.assign(c.lights.size(), State{});
  changed_.clear();
  for (std::size_t i = 0; i < c.lights.size(); ++i) see(states_[i], cache, *c.lights[i], windowFont, s);
  if (!sameControls) return std::nullopt;
  mergeNearby(changed_, s.zoom);
  return changed_;
}

void LightSnapshot::repaint(QWidget& surface, PaintCache& cache, const form::Container& c,
                            const form::Font& windowFont, const Scale& s, int inset) {
  const auto changed = changes(cache, c, windowFont, s);
  if (!changed || (!changed->empty() && !cures().partialRepaint)) {
    surface.update();
  } else {
    for (const QRect& r : *changed) surface.update(r.translated(inset, inset));
  }
}

}  // namespace qtview
