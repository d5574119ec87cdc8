#pragma once
#include <array>
#include <string>

#include "core/int16.h"

namespace core {

// The pet itself.
struct PetState {
  Int16 age{0};
  Int16 totalCorrect{0};
  Int16 life{0};
  Int16 lifeMax{0};  // set from age by ApplyAgeLimits; not saved
  Int16 fat{0};
  Int16 stress{0};
  Int16 delinquency{0};
  Int16 intelligence{0};  // never clamped
  Int16 power{0};
  Int16 fatWidth{0};  // 0 or 120: extra width of an obese body
  Int16 obese{0};
  Int16 dead{0};  // not saved
  Int16 drinkA{0};
  Int16 drinkB{0};
  Int16 drinkC{0};
};

// What the player can change in the settings window, and the sound switch.
struct GameSettings {
  Int16 levelB{0};
  Int16 levelC{0};
  Int16 levelD{0};
  Int16 levelE{0};
  Int16 levelF{0};
  Int16 levelG{0};
  Int16 drinkQuota{0};
  Int16 fortuneThreshold{0};
  Int16 soundOn{0};
};

// The arithmetic drill. Nothing of it is saved.
struct DrillState {
  std::string operation;  // "＋", "－", "×", "÷" or empty
  Int16 maxFirst{0};
  Int16 maxSecond{0};
  Int16 firstOperand{0};
  Int16 secondOperand{0};
  Int16 answer{0};
  Int16 phraseCorrect{0};
  Int16 drinkProgress{0};
  Int16 drinkAwarded{0};
  Int16 tick{0};
  Int16 dLife{0};
  Int16 dFat{0};
  Int16 dStress{0};
  Int16 dDelinquency{0};
  Int16 dIntelligence{0};
};

struct BallVelocity {
  Int16 dx{0};
  Int16 dy{0};
};

// The motion scenes and the fortune board. Nothing of it is saved.
struct SceneState {
  Int16 airborne{0};
  Int16 exercising{0};
  Int16 winged{0};
  Int16 flapTick{0};
  Int16 stepToggle{0};
  bool doveFrame = false;
  Int16 fortuneClicks{0};
  std::array<BallVelocity, 9> ballVelocity{};  // balls 1 to 9 at indexes 0 to 8
};

// The operation signs, compared as exact text.
inline constexpr const char* SignPlus = "＋";    // U+FF0B, feed
inline constexpr const char* SignMinus = "－";   // U+FF0D, study
inline constexpr const char* SignTimes = "×";    // U+00D7, exercise
inline constexpr const char* SignDivide = "÷";   // U+00F7, play

inline constexpr const char* EyeOpen = "●";
inline constexpr const char* EyeClosed = "━";

}  // namespace core
