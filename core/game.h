#pragma once
#include <string>

#include "core/main_window.h"
#include "core/platform.h"
#include "core/random_source.h"
#include "core/records.h"
#include "core/settings_window.h"

namespace core {

class LearningRecord;

// The whole game: its records, both windows with their controls and timers, the media controls
// and the services of the platform. One instance lives for the whole run.
struct Game {
  explicit Game(Platform& p) : platform(p) {
    Form1.MMControl1.platform = &p;
    Form1.MMControl2.platform = &p;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform;
  PetState pet;
  GameSettings settings;
  DrillState drill;
  SceneState scene;
  std::string iniPath;
  std::string musicFile;
  std::string clickSoundFile;
  RandomSource random;
  // The view's zoom step, 1 to 4, kept in the save file apart from the game's own values; 0 until
  // the view has chosen one.
  int viewZoom = 0;
  // Whether the view shows the kana readings of the texts instead of the texts, kept beside the
  // zoom; off unless the player switched it on.
  bool viewKana = false;
  // Where every answer and every Start, phrase end, death, rebirth and drink is reported; null
  // when nothing is kept. The game plays the same with or without one.
  LearningRecord* record = nullptr;

  MainWindow Form1;
  SettingsWindow Form2;
};

}  // namespace core
