#include "ui/startup.h"

#include "core/save_file.h"
#include "display/figure.h"
#include "drill/problem.h"
#include "rules/settlement.h"
#include "rules/status.h"
#include "sound/sound.h"
#include "ui/bars.h"

namespace ui {

namespace {
constexpr form::Colour SwitchOn = 0x00C0C0FF;
}

void Form1_Load(core::Game& g) {
  auto& f = g.Form1;
  g.iniPath = g.platform.programFolder() + g.platform.pathSeparator() + "morupo.ini";
  g.pet.dead = 0;
  core::ReadSaveFile(g);

  f.Image9[1].visible = g.pet.drinkA == 1;
  f.Image9[2].visible = g.pet.drinkB == 1;
  f.Image9[3].visible = g.pet.drinkC == 1;

  g.clickSoundFile = g.settings.soundOn == 1 ? "sw.wav" : "";
  sound::OpenClickSound(g);
  f.Label20.back = g.settings.soundOn == 1 ? SwitchOn : form::SystemButtonFace;

  rules::ApplyAgeLimits(g);
  display::ShapePetForLevel(g);
  rules::ApplyStatusRules(g);
  rules::SettleAnswers(g);
  UpdateBars(g);

  f.Image20.visible = false;  // a pet saved dead rises without its halo
  g.random.seed(g.platform.clockSeed());
  f.created = true;
  f.visible = true;
}

void Command9_Click(core::Game& g) {
  auto& f = g.Form1;
  f.MMControl1.send("stop");
  if (g.platform.askYesNo("終了しますか？", "終了の確認") == core::Platform::Answer::Yes) {
    // A bottle that no longer shows was drunk: it is not carried into the next run.
    if (!f.Image9[1].visible) g.pet.drinkA = 0;
    if (!f.Image9[2].visible) g.pet.drinkB = 0;
    if (!f.Image9[3].visible) g.pet.drinkC = 0;
    if (!core::WriteSaveFile(g)) {
      // Never end on a failed save: the pet would be lost. The player can free the folder and
      // press the exit button again.
      g.platform.showMessage("セーブファイルに書き込めませんでした。\n" + g.iniPath +
                                 "\n\nゲームは終了せずに続きます。保存先を確かめてから、"
                                 "もう一度「終 了」を押してください。",
                             "保存できません");
      return;
    }
    g.platform.endProgram();
    return;
  }
  f.Timer1.enabled = false;
  f.Timer2.enabled = false;
  f.Timer3.enabled = false;
  drill::ClearDrillDisplay(g);
  g.drill.phraseCorrect = 0;
  g.pet.obese = 0;
  g.drill.dStress = 0;
}

}  // namespace ui
