#include "ui/startup.h"

#include "core/colours.h"
#include "core/file_names.h"
#include "core/game.h"
#include "core/save_file.h"
#include "display/bars.h"
#include "display/figure.h"
#include "rules/settlement.h"
#include "rules/status.h"
#include "sound/click.h"

namespace ui {

void Form1_Load(core::Game& g) {
  auto& f = g.Form1;
  g.iniPath = g.platform.saveFolder() + g.platform.pathSeparator() + core::SaveFileName;
  g.pet.dead = 0;
  core::readSaveFile(g);

  f.Image9[1].visible = g.pet.drinkA == 1;
  f.Image9[2].visible = g.pet.drinkB == 1;
  f.Image9[3].visible = g.pet.drinkC == 1;

  g.clickSoundFile = g.settings.soundOn == 1 ? "sw.wav" : "";
  sound::OpenClickSound(g);
  f.Label20.back = g.settings.soundOn == 1 ? core::LightRed : form::SystemButtonFace;

  rules::ApplyAgeLimits(g);
  display::ShapePetForLevel(g);
  rules::ApplyStatusRules(g);
  rules::SettleAnswers(g);
  display::UpdateBars(g);

  f.Image20.visible = false;  // a pet saved dead rises without its halo
  g.random.seed(g.platform.clockSeed());
  f.created = true;
  f.visible = true;
}

}  // namespace ui
