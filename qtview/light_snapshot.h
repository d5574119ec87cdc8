#pragma once
#include <QRect>
#include <QWidget>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form/controls.h"
#include "qtview/paint_cache.h"
#include "qtview/scale.h"

namespace qtview {

// How a container's light controls looked when last asked, so that a surface repaints only where
// something changed: a ball that moves repaints two small squares, not the window. It is asked
// after every event, so a control that kept its place and look costs a few comparisons: nothing
// is hashed, copied or allocated for it.
class LightSnapshot {
 public:
  // Where, in the container's pixels, a control moved, resized, showed, hid or changed its look
  // since the last call, as a few rectangles that stay valid until the next call; nothing when the
  // whole surface must be painted (the first call, or the controls are not the ones seen before).
  std::optional<std::span<const QRect>> changes(PaintCache& cache, const form::Container& c,
                                                const form::Font& windowFont, const Scale& s);
  // Asks the surface to repaint where the container changed (all of it when it must), its
  // controls' places moved by an inset in the surface's pixels.
  void repaint(QWidget& surface, PaintCache& cache, const form::Container& c,
               const form::Font& windowFont, const Scale& s, int inset = 0);
  void forget() { states_.clear(); }
  // Whether the last call saw exactly these controls; then where the i-th of them paints, empty
  // when it is hidden. Every event of the game ends with a call, so a paint finds them current.
  bool saw(const form::Container& c) const { return states_.size() == c.lights.size(); }
  QRect paintsAt(std::size_t i) const { return states_[i].visible ? states_[i].rect : QRect(); }

  // Every number that decides a light's pixels besides its place: its kind and, for a label, its
  // alignment, frame and colours, for a shape its outline and fill, for a line its ends.
  using Numbers = std::array<int, 6>;
  // A control's left, top, width and height.
  using Place = std::array<int, 4>;

 private:
  struct State {
    bool visible = false;
    QRect rect;   // where it paints
    Place place;  // its own place in twips, which with its look and the zoom decides where
    double zoom = 0;
    Numbers numbers{};
    std::string caption;  // a label's texts, the rest of its look
    form::Font font;
  };
  static bool looksAsBefore(const State& st, const form::LightControl& light);
  static void takeLook(State& st, const form::LightControl& light);
  void see(State& st, PaintCache& cache, const form::LightControl& light,
           const form::Font& windowFont, const Scale& s);

  std::vector<State> states_;
  std::vector<QRect> changed_;  // kept between calls, so that asking allocates nothing
};

}  // namespace qtview
