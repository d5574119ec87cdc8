#pragma once
#include <cstdint>
#include <functional>
#include <random>

namespace core {

// Evenly spread values 0 <= r < 1. Seeded once from the clock at start-up; tests replace the
// draw with a sequence of their own.
class RandomSource {
 public:
  void seed(std::uint64_t s) { engine_.seed(s); }
  double next() {
    if (draw) return draw();
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
  }
  std::function<double()> draw;

 private:
  std::mt19937_64 engine_{0};
};

}  // namespace core
