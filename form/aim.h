#pragma once
#include "form/controls.h"

namespace form {

// A mark that the keyboard moves over a picture box while a timer runs, and that shoots where it
// stands: the shot is a left click of the pointer at that point, nothing more, so whatever a
// click there does, the shot does.
struct AimMark {
  // The picture box it moves over, one of the form's own; none: the form has no mark.
  PictureBox* area = nullptr;
  const Timer* shownWhile = nullptr;  // it shows, moves and shoots only while this timer runs
  Point at;                           // in the area's client twips
  // A step of an arrow key, and of an arrow key with Shift.
  static constexpr int Step = 4 * TwipsPerPixel;
  static constexpr int LongStep = 16 * TwipsPerPixel;

  bool shown() const { return area && area->visible && shownWhile && shownWhile->enabled; }
};

}  // namespace form
