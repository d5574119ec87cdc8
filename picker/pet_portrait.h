#pragma once
#include <QPixmap>
#include <memory>
#include <string>

#include "core/game.h"
#include "qtview/scale.h"

namespace picker {

// A player's pet as their main window shows it when the game starts: their save file read and
// the start-up run on a game of its own, which plays no sound, keeps no record and shows no
// window. The picture is the part of the play area around the pet, drawn by the view's painter.
class PetPortrait {
 public:
  // The save file "morupo.ini" in this folder; a folder without one shows the new pet.
  explicit PetPortrait(const std::string& saveFolder);
  ~PetPortrait();
  PetPortrait(const PetPortrait&) = delete;
  PetPortrait& operator=(const PetPortrait&) = delete;

  QPixmap picture(const qtview::Scale& s) const;
  // The pet's growth level, 0 to 7, and whether it lies dead.
  int level() const;
  bool dead() const;

  // The twips of the play area the picture shows: the pet at every level with its wings and
  // halo, not the bottles beside it.
  static constexpr int Left = 435, Top = 270, Width = 1695, Height = 1350;

 private:
  std::unique_ptr<core::Platform> platform_;
  std::unique_ptr<core::Game> game_;
};

}  // namespace picker
