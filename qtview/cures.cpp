/*
 * Turns environment variables into the speed switches, on the first call.
 */
#include "qtview/cures.h"

#include <cstdlib>

namespace qtview {

namespace {

bool on(const char* offSwitch) { return std::getenv(offSwitch) == nullptr; }

}  // namespace

const Cures& cures() {
  // Filled by position: keep the order of the fields in Cures.
  static const Cures read{
      on("MORUPO_NO_PARTIAL_REPAINT"), on("MORUPO_NO_PAINT_CACHE"), on("MORUPO_NO_CLIP_PER_RECT"),
      on("MORUPO_NO_SOCKET"), on("MORUPO_NO_COARSE_TIMERS")};
  return read;
}

}  // namespace qtview
