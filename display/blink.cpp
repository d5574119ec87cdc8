#include "display/blink.h"

namespace display {

// Filled with the delinquent look and the blinking eyes.
void BlinkEyes(core::Game&) {}

}  // namespace display
