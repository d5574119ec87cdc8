// The main window as the player first sees it: one line per control, in the front-to-back order
// of its container. Places and sizes are twips; inside the play area they are relative to it.
#include "core/main_window.h"

#include "core/colours.h"
#include "core/layout.h"

namespace core {

namespace {
using namespace form;
using namespace layout;
using enum Align;
using enum ShapeKind;
using enum PictureId;

constexpr bool Shown = true;
constexpr bool Hidden = false;

const Font Default{};
const Font Eyes{GothicFace, 8.25, false};
const Font Balls{GothicFace, 12, false};
const Font Operands{GothicFace, 14.25, true};

// How a label fills its rectangle.
struct LabelLook {
  bool transparent;
  bool border;
  Colour back;
  Colour fore;
};
constexpr LabelLook Clear{true, false, SystemButtonFace, SystemWindowText};
constexpr LabelLook WhiteBox{false, true, White, SystemWindowText};
constexpr LabelLook YellowBall{true, false, SystemButtonFace, Yellow};
constexpr LabelLook Switch{false, true, SystemButtonFace, SystemWindowText};

void label(Container& in, Label& c, const char* name, Box b, const char* caption, Align align,
           LabelLook look, const Font& font, bool visible) {
  place(c, name, b, visible);
  c.caption = caption;
  c.align = align;
  c.transparent = look.transparent;
  c.border = look.border;
  c.back = look.back;
  c.fore = look.fore;
  c.font = font;
  in.add(c);
}

// A filled shape with a black outline unless another border colour is given.
void shape(Container& in, Shape& c, const char* name, Box b, ShapeKind kind, Colour fill,
           bool visible, Colour border = SystemWindowText) {
  place(c, name, b, visible);
  c.shape = kind;
  c.filled = true;
  c.fill = fill;
  c.border = border;
  c.maskPen = false;
  in.add(c);
}

std::string number(int n) { return std::to_string(n); }

}  // namespace

MainWindow::MainWindow() { layOut(); }

void MainWindow::layOut() {
  lights.clear();
  windowed.clear();
  Picture1.lights.clear();
  Picture1.windowed.clear();

  name = "Form1";
  caption = "MORUPO";
  back = 0x00808000;  // teal
  icon = WindowIcon;
  font = {GothicFace, 9, false};
  left = 2070;
  top = 1980;
  clientWidth = 5520;  // outer 5640 x 4260 less the frame
  clientHeight = 3855;
  width = clientWidth;
  height = clientHeight;

  // The play area, front to back.
  auto& p = Picture1;
  place(p, "Picture1", {120, 120, 2895, 2010}, Shown);
  p.picture = PlayArea;
  p.border = true;
  // The balls stand 9, 8, 3, 6, 7, 5, 1, 4, 2 from front to back.
  constexpr struct { int index, left, top; } balls[] = {
      {9, 1560, 1560}, {8, 2400, 1080}, {3, 2040, 840}, {6, 2040, 360}, {7, 1560, 240},
      {5, 1080, 600},  {1, 480, 1560},  {4, 120, 1200}, {2, 720, 120}};
  for (const auto& b : balls) {
    label(p, Label22[b.index], "Label22", {b.left, b.top, 255, 255}, "●", Left, YellowBall, Balls, Hidden);
  }
  //    container control    name        left  top  width height  look
  image(p, Image16, "Image16", {1200, 2200, 480, 480}, Sunglasses, Hidden);
  image(p, Image15, "Image15", {1080, 2000, 480, 480}, Cigarette, Hidden);
  shape(p, Shape14, "Shape14", {1320, 2400, 255, 135}, Oval, Yellow, Hidden);
  shape(p, Shape6, "Shape6", {1255, 2000, 375, 255}, Oval, 0x00FFC0FF, Shown, 0x00FFC0FF);
  label(p, Label12, "Label12", {1430, 1080, 375, 255}, "●", Left, Clear, Eyes, Shown);
  label(p, Label11, "Label11", {1080, 1080, 375, 255}, "●", Right, Clear, Eyes, Shown);
  shape(p, Shape3, "Shape3", {1440, 1370, 255, 180}, Oval, 0x0080FF80, Shown);
  shape(p, Shape2, "Shape2", {1200, 1370, 255, 180}, Oval, 0x0080FF80, Shown);
  shape(p, Shape1, "Shape1", {1200, 960, 495, 495}, Oval, White, Shown);
  shape(p, Shape7, "Shape7", {1060, 5280, 135, 735}, Oval, White, Shown);
  shape(p, Shape17, "Shape17", {1700, 5280, 135, 735}, Oval, White, Shown);
  image(p, Image6, "Image6", {490, 360, 375, 495}, None, Shown);
  image(p, Image7, "Image7", {1700, 360, 375, 495}, None, Shown);
  image(p, Image21, "Image21", {1200, 1200, 495, 255}, None, Shown);
  Image21.emptyPassesMouse = true;  // the egg target catches clicks only while it shows the egg
  image(p, Image20, "Image20", {1200, 480, 480, 480}, Halo, Hidden);
  image(p, Image14, "Image14", {2040, 1320, 375, 255}, None, Shown);
  image(p, Image1, "Image1", {2400, 360, 375, 375}, None, Shown);
  image(p, Image11, "Image11", {1200, 720, 255, 375}, None, Shown);
  image(p, Image9[3], "Image9", {2145, 1560, 120, 315}, Bottle, Hidden);
  image(p, Image9[2], "Image9", {2385, 1545, 120, 315}, Bottle, Hidden);
  image(p, Image9[1], "Image9", {2625, 1560, 120, 315}, Bottle, Hidden);
  Shape6.maskPen = true;

  // The window's light controls, front to back.
  auto& w = *this;
  image(w, Image22, "Image22", {7200, 3360, 375, 495}, None, Shown);
  image(w, Image19, "Image19", {4800, 3120, 480, 480}, EggNest, Shown);
  label(w, Label26, "Label26", {4320, 1920, 1095, 495}, "機能設定および説明", Left, WhiteBox, Default, Shown);
  label(w, Label18, "Label18", {4200, 2640, 1215, 495}, "赤ちゃんにもどります", Left, WhiteBox, Default, Hidden);
  image(w, Image8, "Image8", {4800, 2520, 480, 480}, Booklet, Shown);
  image(w, Image18, "Image18", {720, 720, 675, 675}, WingWhiteLeft, Shown);
  image(w, Image17, "Image17", {1800, 840, 675, 675}, WingWhiteRight, Shown);
  // Fortune board: the numbers 9 down to 1, the cells 1 to 9, the words 0 to 8, the back.
  constexpr int cellLeft[] = {3240, 3600, 3960};
  constexpr int cellTop[] = {240, 600, 960};
  for (int n = 9; n >= 1; --n) {
    label(w, Label23[n], "Label23", {cellLeft[(n - 1) % 3], cellTop[(n - 1) / 3], 375, 255},
          number(n).c_str(), Centre, Clear, Default, Hidden);
  }
  for (int n = 1; n <= 9; ++n) {
    shape(w, Shape19[n], "Shape19", {cellLeft[(n - 1) % 3], cellTop[(n - 1) / 3], 375, 375}, Circle,
          LightGrey, Hidden);
  }
  label(w, Label24[0], "Label24", {4320, 240, 495, 255}, "恋愛", Centre, Clear, Default, Hidden);
  label(w, Label24[1], "Label24", {4320, 600, 495, 255}, "相性", Centre, Clear, Default, Hidden);
  label(w, Label24[2], "Label24", {4320, 960, 495, 255}, "友情", Centre, Clear, Default, Hidden);
  label(w, Label24[3], "Label24", {3240, 1440, 375, 255}, "金", Centre, Clear, Default, Hidden);
  label(w, Label24[4], "Label24", {3240, 1680, 375, 255}, "運", Centre, Clear, Default, Hidden);
  label(w, Label24[5], "Label24", {3600, 1440, 375, 255}, "勉", Centre, Clear, Default, Hidden);
  label(w, Label24[6], "Label24", {3600, 1680, 375, 255}, "教", Centre, Clear, Default, Hidden);
  label(w, Label24[7], "Label24", {3960, 1440, 375, 255}, "健", Centre, Clear, Default, Hidden);
  label(w, Label24[8], "Label24", {3960, 1680, 375, 255}, "康", Centre, Clear, Default, Hidden);
  shape(w, Shape8, "Shape8", {3120, 120, 2295, 2010}, Rectangle, Grey, Hidden);
  image(w, Image13, "Image13", {6120, 3840, 630, 510}, DoveLowered, Hidden);
  image(w, Image12, "Image12", {6120, 3000, 630, 510}, DoveRaised, Hidden);
  image(w, Image10, "Image10", {6000, 1920, 1080, 510}, Cloud, Hidden);
  // The right panel.
  label(w, Label5, "Label5", {4680, 480, 615, 255}, "年齢", Centre, Clear, Default, Shown);
  label(w, Label6, "Label6", {4680, 720, 615, 375}, "0", Centre, WhiteBox, Default, Shown);
  label(w, Label14, "Label14", {3120, 1320, 495, 255}, "不良", Centre, Clear, Default, Shown);
  label(w, Label13, "Label13", {3120, 960, 495, 255}, "ｽﾄﾚｽ", Centre, Clear, Default, Shown);
  label(w, Label4, "Label4", {3120, 600, 495, 255}, "しぼう", Centre, Clear, Default, Shown);
  label(w, Label3, "Label3", {3120, 240, 495, 255}, "生命", Centre, Clear, Default, Shown);
  shape(w, Shape5, "Shape5", {3600, 1320, 15, 255}, Rectangle, LightBlue, Shown);
  shape(w, Shape16, "Shape16", {3600, 960, 15, 255}, Rectangle, Green, Shown);
  shape(w, Shape10, "Shape10", {3600, 240, 15, 255}, Rectangle, LightRed, Shown);
  shape(w, Shape13, "Shape13", {3600, 600, 15, 255}, Rectangle, LightYellow, Shown);
  shape(w, Shape4, "Shape4", {3600, 1320, 1000, 255}, Rectangle, White, Shown);
  shape(w, Shape15, "Shape15", {3600, 960, 1000, 255}, Rectangle, White, Shown);
  shape(w, Shape12, "Shape12", {3600, 600, 1000, 255}, Rectangle, White, Shown);
  shape(w, Shape11, "Shape11", {3600, 240, 1000, 255}, Rectangle, White, Shown);
  place(Line1, "Line1", {4080, 120, 0, 1560}, Shown);
  Line1.x1 = 4080, Line1.y1 = 120, Line1.x2 = 4080, Line1.y2 = 1680;
  w.add(Line1);
  shape(w, Shape9, "Shape9", {3600, 120, 1005, 1575}, Rectangle, 0x00C0E0FF, Shown);
  // Care-button captions and the drill row.
  label(w, Label10, "Label10", {1680, 2640, 495, 255}, "勉強", Centre, Clear, Default, Shown);
  label(w, Label9, "Label9", {1200, 2640, 495, 255}, "遊び", Centre, Clear, Default, Shown);
  label(w, Label8, "Label8", {720, 2640, 495, 255}, "運動", Centre, Clear, Default, Shown);
  label(w, Label7, "Label7", {240, 2640, 495, 255}, "えさ", Centre, Clear, Default, Shown);
  // Their readings may take a second line in the free space above the operand boxes at 3120.
  for (Label* care : {&Label7, &Label8, &Label9, &Label10}) care->readingHeight = 3120 - care->top;
  label(w, Label2, "Label2", {1920, 3240, 255, 375}, "＝", Centre, Clear, Default, Shown);
  label(w, suji2, "suji2", {1320, 3120, 495, 495}, "", Centre, WhiteBox, Operands, Shown);
  label(w, Label1, "Label1", {960, 3240, 255, 375}, "", Centre, Clear, Default, Shown);
  label(w, suji1, "suji1", {360, 3120, 495, 495}, "", Centre, WhiteBox, Operands, Shown);
  label(w, Label20, "Label20", {4680, 1320, 615, 375}, "MUSIC", Centre, Switch, Default, Shown);
  image(w, Image5, "Image5", {840, 720, 675, 675}, WingOpenLeft, Shown);
  image(w, Image4, "Image4", {1800, 960, 675, 675}, WingOpenRight, Shown);
  image(w, Image3, "Image3", {840, 720, 405, 675}, WingFoldedLeft, Shown);
  image(w, Image2, "Image2", {1920, 480, 405, 675}, WingFoldedRight, Shown);

  // Windowed controls.
  w.add(static_cast<Control&>(Picture1));
  button(w, Command9, "Command9", {3720, 2160, 615, 375}, "終 了", Shown);
  button(w, Command10, "Command10", {2160, 2160, 735, 375}, "占い", Hidden, LightGrey);
  button(w, Command11, "Command11", {2160, 2520, 735, 375}, "もどる", Hidden);
  button(w, Command4, "Command4", {240, 2160, 495, 375}, "+", Shown);
  button(w, Command5, "Command5", {720, 2160, 495, 375}, "×", Shown);
  button(w, Command7, "Command7", {1200, 2160, 495, 375}, "÷", Shown);
  button(w, Command8, "Command8", {1680, 2160, 495, 375}, "－", Shown);
  place(Text1, "Text1", {2280, 3120, 495, 495}, Shown);
  Text1.text.clear();
  Text1.align = Centre;
  Text1.font = Operands;
  Text1.back = White;
  Text1.inputMethod = false;  // digits as typed, never turned full-width by an input method
  w.add(static_cast<Control&>(Text1));
  button(w, Command1, "Command1", {3120, 3120, 1215, 495}, "スタート", Hidden);
  button(w, Command2, "Command2", {360, 4320, 975, 255}, "Command2", Hidden);
  button(w, Command3, "Command3", {360, 4680, 975, 255}, "Command3", Hidden);
  // Tab goes in reading order: the care buttons as they stand, the fortune buttons and the exit,
  // then the answer box and Start.
  tabOrder = {&Command4, &Command5, &Command7, &Command8, &Command10, &Command9,
              &Command11, &Text1, &Command1, &Command2, &Command3};

  Timer1 = {"Timer1", false, 100, {}};
  Timer2 = {"Timer2", false, 800, {}};
  Timer3 = {"Timer3", false, 100, {}};
  Timer4 = {"Timer4", false, 50, {}};
  timers = {&Timer1, &Timer2, &Timer3, &Timer4};
  MMControl1.name = "MMControl1";
  MMControl2.name = "MMControl2";
}

}  // namespace core
