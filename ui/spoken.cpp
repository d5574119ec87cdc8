#include "ui/spoken.h"

#include <initializer_list>
#include <utility>

#include "core/game.h"
#include "core/growth.h"
#include "core/remarks.h"

namespace ui {

namespace {

// Each operation sign as it is read aloud.
constexpr std::pair<const char*, const char*> SignReadings[] = {{core::SignPlus, "たす"},
                                                                {core::SignMinus, "ひく"},
                                                                {core::SignTimes, "かける"},
                                                                {core::SignDivide, "わる"}};

std::string readingOf(const std::string& sign) {
  for (const auto& [s, reading] : SignReadings) {
    if (sign == s) return reading;
  }
  return sign;
}

// Every label of a container with a caption is read as text.
void exposeLabels(form::Container& in) {
  for (form::LightControl* c : in.lights) {
    auto* label = dynamic_cast<form::Label*>(c);
    if (label && !label->caption.empty()) label->access.exposed = true;
  }
}

void name(form::Control& c, const char* spoken, const char* hint = "") {
  c.access.name = spoken;
  c.access.hint = hint;
  c.access.exposed = true;
}

}  // namespace

void nameMainWindow(core::MainWindow& f) {
  exposeLabels(f);
  // The problem is read as one text, on its first operand; the balls only move and are not read.
  for (form::Control* part :
       std::initializer_list<form::Control*>{&f.Label1, &f.suji2, &f.Label2}) {
    part->access.exposed = false;
  }
  for (auto& ball : f.Label22) ball.access.exposed = false;
  name(f.suji1, "もんだい");
  name(f.Label11, "左の目");
  name(f.Label12, "右の目");
  name(f.Picture1, "ペット");
  // A care button's hint is the care written below it.
  f.Command4.access.hint = f.Label7.caption;
  f.Command5.access.hint = f.Label8.caption;
  f.Command7.access.hint = f.Label9.caption;
  f.Command8.access.hint = f.Label10.caption;
  name(f.Text1, "こたえ");
  // The bars are read by their captions, the half-width katakana as its full-width word.
  name(f.Shape10, "生命");
  name(f.Shape13, f.Label4.caption.c_str());
  name(f.Shape16, "ストレス");
  name(f.Shape5, f.Label14.caption.c_str());
  for (auto& bottle : f.Image9) name(bottle, "ドリンク");
  // The two picture buttons show their hints themselves, as labels of the window.
  name(f.Image8, "説明書");
  f.Image8.access.hintLabel = &f.Label26;
  name(f.Image19, "たまご");
  f.Image19.access.hintLabel = &f.Label18;
  name(f.Image21, "たまご", f.Label18.caption.c_str());
  // The caption's blank only spaces the two characters out: the word is read whole.
  f.Command9.access.name = "終了";
  // The two actions that Enter and Space run are buttons that never show.
  f.Command2.access.concealed = true;
  f.Command3.access.concealed = true;
}

void nameSettingsWindow(core::Game& g) {
  auto& w = g.Form2;
  exposeLabels(w);
  // Each box is named by the caption beside it.
  const std::pair<form::TextBox*, const form::Label*> boxes[] = {
      {&w.Text7, &w.Label9},  {&w.Text10, &w.Label18}, {&w.Text1, &w.Label3}, {&w.Text2, &w.Label4},
      {&w.Text3, &w.Label5},  {&w.Text4, &w.Label6},   {&w.Text5, &w.Label7}, {&w.Text6, &w.Label8},
      {&w.Text8, &w.Label13}, {&w.Text9, &w.Label16}};
  for (const auto& [box, caption] : boxes) box->access.name = caption->caption;
  name(w.Image1, "ドリンク");
  name(w.Image2, "占いボード");
}

std::string spokenProblem(const core::MainWindow& f) {
  if (f.suji1.caption.empty() && f.suji2.caption.empty()) return {};
  std::string words = f.suji1.caption;
  for (const std::string& part : {readingOf(f.Label1.caption), f.suji2.caption}) {
    if (!part.empty()) words += " " + part;
  }
  return words;
}

std::string spokenPetState(const core::Game& g) {
  return "レベル " + std::to_string(core::growthLevel(g)) + "、生命 " + std::to_string(g.pet.life) +
         "、ストレス " + std::to_string(g.pet.stress);
}

std::string spokenEye(const form::Label& eye) {
  if (eye.caption == core::EyeOpen) return "ひらいている";
  if (eye.caption == core::EyeClosed) return "とじている";
  return eye.caption;
}

std::string spokenSound(const core::Game& g) {
  return g.settings.soundOn == 1 ? "おと オン" : "おと オフ";
}

std::string phraseEndNews(const core::Game& g) { return "フレーズおわり。" + spokenPetState(g); }

std::string remarkWords(const core::Game& g, int remark) {
  switch (remark) {
    case core::RemarkProblem:
      return spokenProblem(g.Form1);
    case core::RemarkRight:
      return "せいかい";
    case core::RemarkWrong:
      return "ちがう";
    case core::RemarkDeath:
      return "しんでしまった";
    case core::RemarkHatching:
      return "たまごが かえった";
    case core::RemarkSound:
      return spokenSound(g);
  }
  return {};
}

}  // namespace ui
