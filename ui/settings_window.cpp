#include "ui/settings_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "drill/number_text.h"

namespace ui {

namespace {

using Window = core::SettingsWindow;
using Settings = core::GameSettings;

// The eight boxes that "設定" takes, in the order it takes them, with the values they edit and the
// texts that "初期値" puts.
struct TakenBox {
  form::TextBox Window::*box;
  core::Int16 Settings::*value;
  const char* buttonDefault;
};
constexpr TakenBox TakenBoxes[] = {
    {&Window::Text1, &Settings::levelB, "40"},  {&Window::Text2, &Settings::levelC, "80"},
    {&Window::Text3, &Settings::levelD, "120"}, {&Window::Text4, &Settings::levelE, "180"},
    {&Window::Text5, &Settings::levelF, "240"}, {&Window::Text6, &Settings::levelG, "300"},
    {&Window::Text8, &Settings::drinkQuota, "20"}, {&Window::Text9, &Settings::fortuneThreshold, "800"},
};

// The number of a box, rounded to the nearest whole number with halves to the even neighbour;
// a number past the 16-bit range stops at its limit.
core::Int16 takeNumber(const std::string& text) {
  const double rounded = std::nearbyint(drill::readNumber(text));
  return static_cast<int>(std::clamp(rounded, double{core::Int16::Min}, double{core::Int16::Max}));
}

}  // namespace

void showSettingsWindow(core::Game& g) {
  auto& w = g.Form2;
  if (!w.created) {
    w.layOut();
    w.created = true;
    if (w.onLoad) w.onLoad();
  }
  w.show();
}

void Form2_Load(core::Game& g) {
  auto& w = g.Form2;
  w.top = 0;
  w.left = 0;
  w.Text7.text = std::to_string(g.pet.totalCorrect);
  for (const TakenBox& t : TakenBoxes) (w.*t.box).text = std::to_string(g.settings.*t.value);
  w.Text10.text = std::to_string(g.pet.intelligence);
}

void Form2_Command1_Click(core::Game& g) {
  for (const TakenBox& t : TakenBoxes) g.settings.*t.value = takeNumber((g.Form2.*t.box).text);
  g.Form1.show();
  g.Form2.visible = false;  // still created: the boxes keep their texts for the next showing
}

void Form2_Command2_Click(core::Game& g) {
  for (const TakenBox& t : TakenBoxes) (g.Form2.*t.box).text = t.buttonDefault;
}

}  // namespace ui
