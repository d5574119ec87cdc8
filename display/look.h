#pragma once

namespace core {
struct Game;
}

namespace display {

// Lays the delinquent look over a freshly laid-out figure: eyes or sunglasses, the cigarette, the
// colour of the delinquency bar. Clamps delinquency at 0 and 1000 and stops the wing flap of a
// pet that is only a little delinquent. Runs as the last step of ShapePetForLevel.
void UpdateDelinquencyLook(core::Game& g);

// Puts the cigarette under the sunglasses of a young pet, or at the beak.
void PlaceCigarette(core::Game& g);

}  // namespace display
