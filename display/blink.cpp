#include "display/blink.h"

#include <algorithm>
#include <array>

#include "core/game.h"

namespace display {

namespace {

// The phrase clock counts 1 to 301. Each blink closes the eyes for one tick; the pairs 60 and 64,
// 120 and 122, 200 and 204, 250 and 254 make double blinks.
constexpr std::array<int, 15> ClosingTicks{10,  40,  60,  64,  80,  110, 120, 122,
                                           150, 180, 200, 204, 230, 250, 254};
constexpr std::array<int, 15> OpeningTicks{11,  41,  61,  65,  81,  111, 121, 123,
                                           151, 181, 201, 205, 231, 251, 255};

// A pet this delinquent stares from behind its sunglasses and never blinks.
constexpr int StaresFrom = 800;

bool listed(const std::array<int, 15>& ticks, int tick) {
  return std::find(ticks.begin(), ticks.end(), tick) != ticks.end();
}

}  // namespace

void setEyes(core::Game& g, const char* caption) {
  g.Form1.Label11.caption = caption;
  g.Form1.Label12.caption = caption;
}

void BlinkEyes(core::Game& g) {
  const int tick = g.drill.tick;
  if (g.pet.delinquency >= StaresFrom) {
    setEyes(g, core::EyeOpen);
  } else if (listed(ClosingTicks, tick)) {
    setEyes(g, core::EyeClosed);
  } else if (listed(OpeningTicks, tick)) {
    setEyes(g, core::EyeOpen);
  }
}

}  // namespace display
