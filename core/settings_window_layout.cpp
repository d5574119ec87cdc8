// The settings window as it is created: one line per control, the light controls front to back,
// then the windowed ones. Places and sizes are twips of the window's client area.
#include "core/settings_window.h"

#include <algorithm>
#include <initializer_list>

#include "core/layout.h"

namespace core {

namespace {
using namespace form;
using namespace layout;
using enum Align;
using enum PictureId;

const Font Default{};
const Font Heading{GothicFace, 15.75, false};

constexpr bool Bordered = true;
constexpr bool Plain = false;

// Labels fill their rectangle with the window's own colour and wrap their caption inside it.
void label(Container& in, Label& c, const char* name, Box b, const char* caption, bool border,
           Align align = Left, const Font& font = Default) {
  place(c, name, b);
  c.caption = caption;
  c.align = align;
  c.transparent = false;
  c.border = border;
  c.back = SystemButtonFace;
  c.fore = SystemWindowText;
  c.font = font;
  in.add(c);
}

// The outline of a rounded rectangle around a group; it hides nothing behind it.
void frame(Container& in, Shape& c, const char* name, Box b) {
  place(c, name, b);
  c.shape = ShapeKind::RoundedRectangle;
  c.filled = false;
  c.border = SystemWindowText;
  c.maskPen = false;
  in.add(c);
}

void textBox(Container& in, TextBox& c, const char* name, Box b, const char* text) {
  place(c, name, b);
  c.text = text;
  c.align = Left;
  c.font = Default;
  c.back = SystemWindow;
  c.inputMethod = false;  // numbers as typed: an input method would make them full-width
  in.add(static_cast<Control&>(c));
}

constexpr const char* HowToPlay =
    "＋、－、×、÷を選択しスタートボタンを押すと問題が出ます。答えをテンキーで入力し、Enterキーを押す"
    "と次の問題が出ます。一定時間がたつと問題がでなくなるので、再度計算を選びスタートボタンを押します。"
    "この一定時間を１フレーズとよびます。";
constexpr const char* FortuneNote =
    "勉強すると知能が上がり、基準値を超えると占いボタンが表示されます。飛び交うﾎﾞｰﾙをｸﾘｯｸすると、ﾎﾞｰﾙが"
    "持っている数字が占いﾎﾞｰﾄﾞに表示され、縦、横１列揃えばその列に書いてある運勢が吉となり、ﾄﾞﾘﾝｸが"
    "もらえます。(ﾄﾞﾘﾝｸは横に揃った時だけ)";

// A label's reading stops short of the right side of the frame its top-left corner lies in: some
// labels reach past their frame, which their captions do not.
void keepReadingsInFrames(Container& in, std::initializer_list<const Shape*> frames) {
  constexpr int Margin = 90;
  for (LightControl* light : in.lights) {
    if (light->kind() != LightKind::Label) continue;
    auto& l = static_cast<Label&>(*light);
    for (const Shape* f : frames) {
      if (!f->contains({l.left, l.top})) continue;
      l.readingWidth = std::min(l.width, f->left + f->width - Margin - l.left);
    }
  }
}

}  // namespace

void SettingsWindow::layOut() {
  lights.clear();
  windowed.clear();
  name = "Form2";
  caption = "設定";
  font = {GothicFace, 9, false};
  left = 0;
  top = 0;
  // The outer 8235 x 7725 less a frame leaves 7320 twips of height, which would cut the foot off
  // the buttons at 7080 + 375: the client area holds every control, with a margin below them.
  clientWidth = 8115;
  clientHeight = 7575;
  width = clientWidth;
  height = clientHeight;

  // The light controls, front to back: the frames lie over the labels they surround.
  auto& w = *this;
  frame(w, Shape1, "Shape1", {240, 2280, 4695, 2655});
  frame(w, Shape2, "Shape2", {240, 5040, 4695, 1695});
  frame(w, Shape3, "Shape3", {5040, 2280, 3015, 4935});
  //    container control  name       left  top   width height  caption              border
  label(w, Label21, "Label21", {120, 0, 1095, 375}, "育て方", Bordered, Centre, Heading);
  label(w, Label19, "Label19", {240, 480, 7695, 615}, HowToPlay, Plain);
  label(w, Label20, "Label20", {240, 1200, 4935, 255}, "＋、－、×、÷の選択はフレーズの途中でも変更が可能です。", Plain);
  label(w, Label22, "Label22", {240, 1560, 5055, 255}, "スタートボタンを押すごとに年齢が１歳あがります。", Plain);
  label(w, Label23, "Label23", {240, 1920, 4815, 255}, "ストレスがたまると病気になります。", Plain);
  label(w, Label9, "Label9", {5640, 1320, 1335, 255}, "現在の正解数", Plain);
  label(w, Label18, "Label18", {5640, 1680, 1095, 255}, "現在の知能", Plain);
  label(w, Label1, "Label1", {360, 2400, 1575, 255}, "成長レベルの設定", Bordered);
  label(w, Label2, "Label2", {480, 2760, 4455, 255}, "成長レベルは、計算の正解数により６段階アップします。", Plain);
  label(w, Label3, "Label3", {480, 3240, 1335, 255}, "２レベル正解数", Plain);
  label(w, Label4, "Label4", {480, 3720, 1335, 255}, "３レベル正解数", Plain);
  label(w, Label5, "Label5", {480, 4200, 1335, 255}, "４レベル正解数", Plain);
  label(w, Label6, "Label6", {2760, 3240, 1335, 255}, "５レベル正解数", Plain);
  label(w, Label7, "Label7", {2760, 3720, 1335, 255}, "６レベル正解数", Plain);
  label(w, Label8, "Label8", {2760, 4200, 1335, 255}, "７レベル正解数", Plain);
  label(w, Label10, "Label10", {360, 5160, 1575, 255}, "ｴﾈﾙｷﾞｰﾄﾞﾘﾝｸ", Bordered);
  image(w, Image1, "Image1", {2160, 5160, 120, 315}, BottleLavender);
  // The board's picture lies in front of the two long lines of text that reach under its left edge.
  image(w, Image2, "Image2", {5160, 4560, 2280, 2010}, FortuneBoard);
  label(w, Label11, "Label11", {480, 5520, 4815, 255}, "１ﾌﾚｰｽﾞ(約30秒)で、基準正解数を超えると１本もらえます。", Plain);
  label(w, Label12, "Label12", {480, 5760, 4935, 255}, "ﾄﾞﾘﾝｸをｸﾘｯｸすると生命値が上がります。", Plain);
  label(w, Label13, "Label13", {600, 6240, 1215, 255}, "基準正解数", Plain);
  label(w, Label14, "Label14", {5160, 2400, 1575, 255}, "占い機能", Bordered);
  label(w, Label15, "Label15", {5160, 2760, 2775, 1335}, FortuneNote, Plain);
  label(w, Label17, "Label17", {5160, 4200, 1095, 255}, "占いﾎﾞｰﾄﾞ", Plain);
  label(w, Label16, "Label16", {5160, 6720, 1095, 255}, "知能基準値", Plain);
  keepReadingsInFrames(w, {&Shape1, &Shape2, &Shape3});

  // The boxes carry the save file's defaults until the window's Load fills them.
  //      container control name     left  top   width height  text
  textBox(w, Text7, "Text7", {7080, 1200, 615, 375}, "");
  textBox(w, Text10, "Text10", {7080, 1560, 615, 375}, "");
  textBox(w, Text1, "Text1", {1920, 3120, 615, 375}, "80");
  textBox(w, Text2, "Text2", {1920, 3600, 615, 375}, "160");
  textBox(w, Text3, "Text3", {1920, 4080, 615, 375}, "240");
  textBox(w, Text4, "Text4", {4200, 3120, 615, 375}, "320");
  textBox(w, Text5, "Text5", {4200, 3600, 615, 375}, "400");
  textBox(w, Text6, "Text6", {4200, 4080, 615, 375}, "480");
  textBox(w, Text8, "Text8", {1920, 6120, 615, 375}, "20");
  textBox(w, Text9, "Text9", {6360, 6600, 615, 375}, "1500");
  button(w, Command1, "Command1", {1200, 7080, 975, 375}, "設定");
  button(w, Command2, "Command2", {2640, 7080, 975, 375}, "初期値");

  // Tab goes in reading order: the counts at the top, the growth levels down the left column and
  // then the right, the drink quota, the fortune threshold, and the two buttons.
  tabOrder = {&Text7, &Text10, &Text1, &Text2,    &Text3,
              &Text4, &Text5,  &Text6, &Text8, &Text9, &Command1, &Command2};
}

}  // namespace core
