#include "display/figure.h"

namespace display {

void ShapePetForLevel(core::Game&) {}

}  // namespace display
