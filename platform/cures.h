#pragma once

namespace platform {

// The parts of the view that exist only for speed, each of which can be switched off to measure
// what it gains: MORUPO_NO_<NAME> set in the environment (to anything) turns it off. Read once,
// here alone; the font thread, which starts before anything else, reads MORUPO_NO_FONT_THREAD
// itself (platform/font_reader.cpp).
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
  // MORUPO_NO_BUS_THREAD: the session bus connected on a thread while the windows are built.
  bool busThread = true;
  // MORUPO_NO_LATE_START: sound and the record started after the first frame, not before it.
  bool lateStart = true;
};

const Cures& cures();

}  // namespace platform
