#include "drill/operation_buttons.h"

#include "core/game.h"
#include "display/scene.h"
#include "rules/death.h"
#include "rules/settlement.h"
#include "sound/click.h"
#include "sound/music.h"
#include "ui/bars.h"

namespace drill {

namespace {

constexpr int HungryLife = 34;  // at or below it the pet only takes food

void Settle(core::Game& g) {
  rules::RefreshPet(g);
  rules::SettleAnswers(g);
}

void ClearScene(core::Game& g) {
  g.Form1.Timer2.enabled = false;
  display::HideFlyingScene(g);
}

// Reads life as the settlement of the same press left it.
void HungerTest(core::Game& g, const char* sign) {
  if (g.pet.life > HungryLife) {
    g.drill.operation = sign;
    return;
  }
  if (g.platform.showMessage("栄養がたりません。えさをやって下さい", "はらへった") ==
      core::Platform::Answer::Ok) {
    g.Form1.setFocus(g.Form1.Command4);
  }
}

void SetBounds(core::Game& g, int maxFirst, int maxSecond) {
  g.drill.maxFirst = maxFirst;
  g.drill.maxSecond = maxSecond;
}

void ShowStart(core::Game& g) { g.Form1.Command1.visible = true; }

// What every press does around the button's own steps.
template <class Body>
void OperationButton(core::Game& g, Body body) {
  sound::StopMusic(g);
  if (g.pet.dead == 1) {
    rules::ShowDepartedState(g);
  } else {
    body();
  }
  sound::OpenClickSound(g);
  ui::UpdateBars(g);  // the settlement moved life and stress: the bars follow
}

}  // namespace

// The bodies keep their own orders: the stops, the replayed click and the second Timer2 switch
// fall at different places in each.

void Command4_Click(core::Game& g) {
  OperationButton(g, [&g] {
    Settle(g);
    SetBounds(g, 9, 9);
    ClearScene(g);
    display::PutFeetDown(g);
    g.drill.operation = core::SignPlus;  // feeding is never refused
    ShowStart(g);
  });
}

void Command5_Click(core::Game& g) {
  OperationButton(g, [&g] {
    sound::StopMusic(g);
    display::PutFeetDown(g);
    ClearScene(g);
    g.scene.exercising = 1;  // before the settlement, so its RefreshPet sees it
    Settle(g);
    HungerTest(g, core::SignTimes);
    SetBounds(g, 9, 9);
    ShowStart(g);
    g.Form1.Timer2.enabled = false;
    display::PutCloudsBack(g);
  });
}

void Command7_Click(core::Game& g) {
  OperationButton(g, [&g] {
    Settle(g);
    rules::SettleAnswers(g);  // a second time: the age penalty and the status rules again
    sound::PlayClick(g);  // once more, on top of the mouse-down's
    sound::StopMusic(g);
    ClearScene(g);
    display::PutFeetDown(g);
    HungerTest(g, core::SignDivide);
    SetBounds(g, 81, 9);
    ShowStart(g);
    g.Form1.Timer2.enabled = false;
  });
}

void Command8_Click(core::Game& g) {
  OperationButton(g, [&g] {
    Settle(g);
    sound::PlayClick(g);  // once more, on top of the mouse-down's
    sound::StopMusic(g);
    ClearScene(g);
    display::PutFeetDown(g);
    HungerTest(g, core::SignMinus);
    SetBounds(g, 9, 9);
    ShowStart(g);
    g.Form1.Timer2.enabled = false;
  });
}

}  // namespace drill
