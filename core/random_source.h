#pragma once
#include <cstdint>
#include <functional>

namespace core {

// Evenly spread values 0 <= r < 1. Seeded once from the clock at start-up; tests replace the
// draw with a sequence of their own. The generator is xoshiro256+, whose top 53 bits make a double:
// cheap enough that the drill's rejection loops, which may draw a dozen pairs for one division
// problem, cost little more than one addition problem.
class RandomSource {
 public:
  void seed(std::uint64_t s) {
    // splitmix64 spreads one seed over the four words of the state.
    for (std::uint64_t& word : state_) {
      s += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = s;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
  }
  double next() {
    if (draw) return draw();
    return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
  }
  std::function<double()> draw;

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t nextBits() {
    const std::uint64_t result = state_[0] + state_[3];
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }
  std::uint64_t state_[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL,
                             0x2545F4914F6CDD1DULL};
};

}  // namespace core
