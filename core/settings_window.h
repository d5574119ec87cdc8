#pragma once
#include "form/form.h"

namespace core {

// The settings window Form2: the rules of play, the current count and intelligence, and the boxes
// of the thresholds. It is created on its first showing, hidden and shown again, and discarded by
// its close box; a discarded window is laid out anew at its next showing.
struct SettingsWindow : form::Form {
  // The frames of the three groups.
  form::Shape Shape1;  // growth levels
  form::Shape Shape2;  // energy drinks
  form::Shape Shape3;  // fortune

  // How to raise the pet, and the two values shown.
  form::Label Label21, Label19, Label20, Label22, Label23;
  form::Label Label9, Label18;  // captions of Text7 and Text10

  // The growth-level group: its title, its note, and the captions of Text1 to Text6.
  form::Label Label1, Label2;
  form::Label Label3, Label4, Label5, Label6, Label7, Label8;

  // The energy-drink group: its title, the bottle, its notes and the caption of Text8.
  form::Label Label10;
  form::Image Image1;
  form::Label Label11, Label12, Label13;

  // The fortune group: its title, its note, the board in small and the caption of Text9.
  form::Label Label14, Label15, Label17;
  form::Image Image2;
  form::Label Label16;

  form::TextBox Text7;   // totalCorrect, shown only
  form::TextBox Text10;  // intelligence, shown only
  form::TextBox Text1, Text2, Text3, Text4, Text5, Text6;  // levelB to levelG
  form::TextBox Text8;  // drinkQuota
  form::TextBox Text9;  // fortuneThreshold
  form::Button Command1;  // "設定": takes the values
  form::Button Command2;  // "初期値": puts the button defaults

  SettingsWindow() { layOut(); }
  void layOut();
};

}  // namespace core
