#pragma once
#include "core/media_control.h"
#include "form/form.h"

namespace core {

// The main window Form1 with every control by its layout name. The constructor lays it out as the
// player first sees it (main_window_layout.cpp); the handlers are wired by the game's ui layer.
struct MainWindow : form::Form {
  // The play area and what it holds.
  form::PictureBox Picture1;
  form::ControlArray<form::Label, 1, 9> Label22;  // fortune balls
  form::Image Image16;                             // sunglasses
  form::Image Image15;                             // cigarette
  form::Shape Shape14;                             // beak
  form::Shape Shape6;                              // fever flush
  form::Label Label12;                             // right eye
  form::Label Label11;                             // left eye
  form::Shape Shape3;                              // right foot
  form::Shape Shape2;                              // left foot
  form::Shape Shape1;                              // body
  form::Shape Shape7;                              // left arm
  form::Shape Shape17;                             // right arm
  form::Image Image6;                              // left wing
  form::Image Image7;                              // right wing
  form::Image Image21;                             // egg click target
  form::Image Image20;                             // halo
  form::Image Image14;                             // lower cloud
  form::Image Image1;                              // upper cloud
  form::Image Image11;                             // dove
  form::ControlArray<form::Image, 1, 3> Image9;    // energy-drink bottles

  // Picture stores: never seen, their pictures are copied into the play area.
  form::Image Image18, Image17, Image5, Image4, Image3, Image2;
  form::Image Image10, Image12, Image13, Image22;

  // The right panel and the picture buttons below it.
  form::Image Image19;  // reset button
  form::Label Label26;  // hint of the settings button
  form::Label Label18;  // hint of the reset button
  form::Image Image8;   // settings button
  form::Label Label5, Label6;                          // age caption and box
  form::Label Label14, Label13, Label4, Label3;        // bar captions
  form::Shape Shape5, Shape16, Shape10, Shape13;       // delinquency, stress, life, fat bars
  form::Shape Shape4, Shape15, Shape12, Shape11;       // their white backs
  form::Line Line1;
  form::Shape Shape9;   // panel behind the bars
  form::Label Label20;  // MUSIC switch
  form::Button Command9;  // exit

  // The fortune board.
  form::ControlArray<form::Label, 1, 9> Label23;  // cell numbers
  form::ControlArray<form::Shape, 1, 9> Shape19;  // cells
  form::ControlArray<form::Label, 0, 8> Label24;  // fortune words
  form::Shape Shape8;                             // the board's back
  form::Button Command10;                         // "占い"
  form::Button Command11;                         // "もどる"

  // Care buttons and their captions.
  form::Button Command4, Command5, Command7, Command8;
  form::Label Label7, Label8, Label9, Label10;

  // The drill row.
  form::Label suji1, Label1, suji2, Label2;
  form::TextBox Text1;
  form::Button Command1;  // Start

  // Hidden actions behind Enter and Space.
  form::Button Command2, Command3;

  form::Timer Timer1, Timer2, Timer3, Timer4;
  MediaControl MMControl1;  // music
  MediaControl MMControl2;  // click sound

  MainWindow();
  // Puts every control back as the layout has it.
  void layOut();
};

}  // namespace core
