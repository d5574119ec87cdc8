#pragma once
#include <QRect>
#include <QRegion>
#include <cstddef>
#include <optional>
#include <vector>

#include "form/controls.h"
#include "platform/paint_cache.h"
#include "platform/scale.h"

namespace platform {

// How a container's light controls looked when last asked, so that a surface repaints only where
// something changed: a ball that moves repaints two small squares, not the window.
class LightSnapshot {
 public:
  // Where, in the container's pixels, a control moved, resized, showed, hid or changed its look
  // since the last call; nothing when the whole surface must be painted (the first call, or the
  // controls are not the ones seen before).
  std::optional<QRegion> changes(PaintCache& cache, const form::Container& c,
                                 const form::Font& windowFont, const Scale& s);
  void forget() { states_.clear(); }

 private:
  struct State {
    QRect rect;  // where it paints
    bool visible = false;
    std::size_t look = 0;
    QRect box;  // its own place, which with its look decides where it paints
    double zoom = 0;
    // Whether what it shows changed.
    bool operator==(const State& o) const {
      return rect == o.rect && visible == o.visible && look == o.look;
    }
  };
  std::vector<State> states_;
};

}  // namespace platform
