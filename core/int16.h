#pragma once
#include <cstdint>
#include <limits>

namespace core {

// The game's whole numbers are 16-bit signed. Sums saturate at the limits instead of wrapping, so
// a value that would run past 32767 or below -32768 stops there.
class Int16 {
 public:
  static constexpr int Min = std::numeric_limits<std::int16_t>::min();
  static constexpr int Max = std::numeric_limits<std::int16_t>::max();

  constexpr Int16() = default;
  constexpr Int16(int v) : value_(saturate(v)) {}  // NOLINT: numbers of the game convert freely

  constexpr operator int() const { return value_; }  // NOLINT

  constexpr Int16& operator+=(int d) {
    value_ = saturate(static_cast<long long>(value_) + d);
    return *this;
  }
  constexpr Int16& operator-=(int d) {
    value_ = saturate(static_cast<long long>(value_) - d);
    return *this;
  }
  constexpr Int16& operator++() { return *this += 1; }
  constexpr Int16& operator--() { return *this -= 1; }

  static constexpr std::int16_t saturate(long long v) {
    if (v < Min) return static_cast<std::int16_t>(Min);
    if (v > Max) return static_cast<std::int16_t>(Max);
    return static_cast<std::int16_t>(v);
  }

 private:
  std::int16_t value_ = 0;
};

}  // namespace core
