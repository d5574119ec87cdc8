#pragma once

namespace qtview {

// The parts of the view that exist only for speed, each of which can be switched off to measure
// what it gains: MORUPO_NO_<NAME> set in the environment (to anything) turns it off. Read once,
// here alone.
struct Cures {
  // MORUPO_NO_PARTIAL_REPAINT: a change repaints only the places that changed, not the window.
  bool partialRepaint = true;
  // MORUPO_NO_PAINT_CACHE: captions and smoothed shapes drawn once and copied at later paints.
  bool paintCache = true;
  // MORUPO_NO_CLIP_PER_RECT: each rectangle of a repaint painted under a clip of its own.
  bool clipPerRect = true;
  // MORUPO_NO_SOCKET: at 1x and 2x, pixels sent to the X server through its socket, not shared
  // memory.
  bool socket = true;
  // MORUPO_NO_COARSE_TIMERS: the game's timers are Qt's coarse ones, which keep each tick within
  // 5 % of its interval and settle on shared boundaries, so that timers of one interval wake the
  // game once; otherwise each timer wakes it at its own millisecond.
  bool coarseTimers = true;
};

const Cures& cures();

}  // namespace qtview
