#include "drill/operation_buttons.h"

#include "core/game.h"
#include "display/bars.h"
#include "display/scene.h"
#include "rules/death.h"
#include "rules/settlement.h"
#include "sound/click.h"
#include "sound/music.h"

namespace drill {

namespace {

constexpr int HungryLife = 34;  // at or below it the pet only takes food

void settle(core::Game& g) {
  rules::RefreshPet(g);
  rules::SettleAnswers(g);
}

void clearScene(core::Game& g) {
  g.Form1.Timer2.enabled = false;
  display::hideFlyingScene(g);
}

// Reads life as the settlement of the same press left it.
void hungerTest(core::Game& g, const char* sign) {
  if (g.pet.life > HungryLife) {
    g.drill.operation = sign;
    return;
  }
  if (g.platform.showMessage("栄養がたりません。えさをやって下さい", "はらへった") ==
      core::Platform::Answer::Ok) {
    g.Form1.setFocus(g.Form1.Command4);
  }
}

void setBounds(core::Game& g, int maxFirst, int maxSecond) {
  g.drill.maxFirst = maxFirst;
  g.drill.maxSecond = maxSecond;
}

void showStart(core::Game& g) { g.Form1.Command1.visible = true; }

// What every press does around the button's own steps.
template <class Body>
void operationButton(core::Game& g, Body body) {
  sound::stopMusic(g);
  if (g.pet.dead == 1) {
    rules::ShowDepartedState(g);
  } else {
    body();
  }
  sound::OpenClickSound(g);
  display::UpdateBars(g);  // the settlement moved life and stress: the bars follow
}

}  // namespace

// The bodies keep their own orders: the stops, the replayed click and the second Timer2 switch
// fall at different places in each.

void Command4_Click(core::Game& g) {
  operationButton(g, [&g] {
    settle(g);
    setBounds(g, 9, 9);
    clearScene(g);
    display::putFeetDown(g);
    g.drill.operation = core::SignPlus;  // feeding is never refused
    showStart(g);
  });
}

void Command5_Click(core::Game& g) {
  operationButton(g, [&g] {
    sound::stopMusic(g);
    display::putFeetDown(g);
    clearScene(g);
    g.scene.exercising = 1;  // before the settlement, so its RefreshPet sees it
    settle(g);
    hungerTest(g, core::SignTimes);
    setBounds(g, 9, 9);
    showStart(g);
    g.Form1.Timer2.enabled = false;
    display::putCloudsBack(g);
  });
}

// What "÷" and "－" do once they have settled: the click once more, on top of the mouse-down's,
// then the scene cleared and the hunger test for their sign.
void clickAgainAndChoose(core::Game& g, const char* sign, int maxFirst) {
  sound::PlayClick(g);
  sound::stopMusic(g);
  clearScene(g);
  display::putFeetDown(g);
  hungerTest(g, sign);
  setBounds(g, maxFirst, 9);
  showStart(g);
  g.Form1.Timer2.enabled = false;
}

void Command7_Click(core::Game& g) {
  operationButton(g, [&g] {
    settle(g);
    rules::SettleAnswers(g);  // a second time: the age penalty and the status rules again
    clickAgainAndChoose(g, core::SignDivide, 81);
  });
}

void Command8_Click(core::Game& g) {
  operationButton(g, [&g] {
    settle(g);
    clickAgainAndChoose(g, core::SignMinus, 9);
  });
}

}  // namespace drill
