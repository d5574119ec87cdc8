#pragma once
#include <memory>
#include <string>

#include "core/game.h"
#include "support/fake_platform.h"
#include "ui/game_setup.h"

namespace bench {

// A started game of a grown pet in the middle of a feeding phrase, with no files around it.
struct Playing {
  testing_support::FakePlatform platform;
  std::unique_ptr<core::Game> game = ui::createGame(platform);
  core::Game& g = *game;
  Playing() {
    platform.folder = "/nonexistent-morupo-bench";
    g.Form1.onLoad();
    g.pet.totalCorrect = 200;
    g.pet.life = 800;
    g.Form1.Command4.click();
    g.Form1.Command1.click();
  }
  // One right answer, with the pet put back as it was so that every answer costs the same.
  void answerOnce() {
    g.Form1.Text1.text = std::to_string(int(g.drill.answer));
    g.drill.tick = 0;  // the phrase never ends
    g.Form1.Command2.click();
    g.pet.life = 800;
    g.pet.fat = 100;
    g.pet.totalCorrect = 200;
  }
};

}  // namespace bench
