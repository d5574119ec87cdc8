/*
 * Runs the start-up of a private game once, in the constructor; the level, the death flag and the
 * picture are then read from that game.
 */
#include "picker/pet_portrait.h"

#include "core/growth.h"
#include "players/quiet_platform.h"
#include "qtview/drawing.h"
#include "ui/game_setup.h"

namespace picker {
using qtview::Scale;
using qtview::boxPicture;

// platform_ is declared before game_, so it exists when createGame takes it and outlives the game
// on destruction.
PetPortrait::PetPortrait(const std::string& saveFolder)
    : platform_(std::make_unique<players::QuietPlatform>(saveFolder)),
      game_(ui::createGame(*platform_)) {
  game_->Form1.onLoad();
}

PetPortrait::~PetPortrait() = default;

int PetPortrait::level() const { return core::growthLevel(*game_); }

bool PetPortrait::dead() const { return game_->pet.dead == 1; }

QPixmap PetPortrait::picture(const Scale& s) const {
  return boxPicture(game_->Form1.Picture1, game_->Form1.font, QRect(Left, Top, Width, Height), s);
}

}  // namespace picker
