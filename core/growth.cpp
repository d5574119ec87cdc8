#include "core/growth.h"

#include <array>
#include <limits>

#include "core/game.h"

namespace core {

int growthLevel(const Game& g) {
  const auto& s = g.settings;
  // Level k holds the counts from the threshold below it plus one up to its own threshold; level 1
  // starts at 1. Sums are taken in int, so a threshold of 32767 does not wrap.
  const std::array<int, 8> upTo{0,        s.levelB, s.levelC, s.levelD,
                                s.levelE, s.levelF, s.levelG, std::numeric_limits<int>::max()};
  const int count = g.pet.totalCorrect;
  for (int level = 1; level <= 7; ++level) {
    const int from = upTo[level - 1] + 1;
    if (count >= from && count <= upTo[level]) return level;
  }
  return 0;
}

}  // namespace core
