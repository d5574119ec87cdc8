#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "form/colour.h"
#include "form/picture.h"

namespace form {

enum class MouseButton { Left, Right, Middle };
enum class Align { Left, Centre, Right };

// The proportional gothic face the game's windows name; the view substitutes one it has.
inline constexpr const char* GothicFace = "ＭＳ Ｐゴシック";

// The keys the game reacts to, as the characters they type.
inline constexpr char32_t KeyEnter = 13;
inline constexpr char32_t KeySpace = 32;

struct Font {
  std::string face;  // empty: the window's default font
  double points = 0;
  bool bold = false;
  bool operator==(const Font&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Label;

// What the keyboard and assistive technology know of a control beyond what it shows. None of it
// changes a rule or a look: it is read only when the player presses a key with Alt, rests the
// pointer on the control, or a screen reader asks.
struct Access {
  char32_t key = 0;  // Alt and this letter or digit clicks the control; 0: no key
  std::string name;  // the name a screen reader says; empty: the caption
  std::string hint;  // the description, shown on hover with the key on a line of its own
  // A label of the window that shows the hint already, as its own hover hint: the hover shows
  // only the key beside it, and the description is the label's caption.
  const Label* hintLabel = nullptr;
  bool exposed = false;    // a drawn control that a screen reader is shown
  bool concealed = false;  // a windowed control that never shows: a screen reader is not shown it
  // A name or a description that follows the game (the problem, the pet's state); asked for only
  // while a screen reader reads them.
  std::function<std::string()> onName;
  std::function<std::string()> onDescription;
  // A bar's value and its greatest, from 0: a drawn control with them is read as a bar.
  std::function<int()> onValue;
  std::function<int()> onMaximum;
};

// What every control has: a name, a rectangle in twips relative to its container, a visibility and
// the event slots the game wires. A slot left empty means the control has no handler for it.
struct Control {
  std::string name;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  std::function<void(MouseButton)> onMouseDown;
  std::function<void()> onClick;
  std::function<void()> onMouseMove;
  Access access;

  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  bool contains(Point p) const {
    return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
  }
  void mouseDown(MouseButton b) const {
    if (onMouseDown) onMouseDown(b);
  }
  void click() const {
    if (onClick) onClick();
  }
  void mouseMove() const {
    if (onMouseMove) onMouseMove();
  }
};

// Light controls are drawn by their container and take no focus.
enum class LightKind { Label, Image, Shape, Line };

struct LightControl : Control {
  virtual LightKind kind() const = 0;
  // Shown labels and images take the mouse over their whole rectangle, also where they are
  // transparent or empty; shapes and lines never do.
  virtual bool takesMouse() const { return false; }
};

struct Label : LightControl {
  std::string caption;
  Align align = Align::Left;
  bool transparent = false;
  bool border = false;
  Colour back = SystemButtonFace;
  Colour fore = SystemWindowText;
  Font font;
  // Where the kana display may draw the caption's reading, which is longer than the caption: the
  // room from the label's top-left corner in twips, when it is not the label's own (0: the label's
  // width or height). A reading takes the free space below a caption, or stops inside a frame.
  int readingWidth = 0;
  int readingHeight = 0;
  LightKind kind() const override { return LightKind::Label; }
  bool takesMouse() const override { return visible; }
};

struct Image : LightControl {
  PictureId picture = PictureId::None;
  // An image that holds no picture lets the mouse through to what lies behind, as if hidden: a
  // click target that shows nothing must not catch clicks meant for something else.
  bool emptyPassesMouse = false;
  LightKind kind() const override { return LightKind::Image; }
  bool takesMouse() const override {
    return visible && !(emptyPassesMouse && picture == PictureId::None);
  }
  // Takes the picture and its size; the empty picture blanks the image and leaves its size.
  void setPicture(PictureId id);
};

enum class ShapeKind { Rectangle, Oval, Circle, RoundedRectangle };

struct Shape : LightControl {
  ShapeKind shape = ShapeKind::Rectangle;
  bool filled = false;
  Colour fill = SystemWindow;
  Colour border = SystemWindowText;
  bool maskPen = false;  // every pixel becomes the bitwise AND of the shape and what lies beneath
  LightKind kind() const override { return LightKind::Shape; }
};

struct Line : LightControl {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Colour colour = SystemWindowText;
  LightKind kind() const override { return LightKind::Line; }
};

// Windowed controls lie above every light control of their container.
struct Button : Control {
  std::string caption;
  Colour back = SystemButtonFace;
};

struct TextBox : Control {
  std::string text;
  Align align = Align::Left;
  Font font;
  Colour back = SystemWindow;
  bool inputMethod = true;  // false: typed characters reach the box as they are, no composition
  // Sees each key before it is typed; setting the character to 0 discards the key.
  std::function<void(char32_t&)> onKeyPress;
  // Types a character at the end of the text; control characters type nothing.
  void append(char32_t ch);
};

struct Container;

// Hit testing: which control of a container takes the mouse at a point (in the container's
// coordinates). Windowed children come first, then light controls front to back.
struct Hit {
  Control* control = nullptr;  // the container itself when nothing else takes the point
};

struct Container {
  std::vector<LightControl*> lights;  // front to back
  std::vector<Control*> windowed;     // front to back
  Control* self = nullptr;            // the control that is this container

  LightControl* lightAt(Point p) const;
  Hit hitAt(Point p);
  void add(LightControl& c) { lights.push_back(&c); }
  void add(Control& c) { windowed.push_back(&c); }
};

struct PictureBox : Control, Container {
  PictureId picture = PictureId::None;
  bool border = true;  // a sunken two-pixel frame; children are placed inside it
  PictureBox() { self = this; }
};

inline constexpr int PictureBoxBorderTwips = 2 * TwipsPerPixel;

// Members of a control array share one handler that is told their index.
template <class T, int First, int Last>
struct ControlArray {
  std::array<T, Last - First + 1> items;
  T& operator[](int index) { return items.at(static_cast<std::size_t>(index - First)); }
  const T& operator[](int index) const { return items.at(static_cast<std::size_t>(index - First)); }
  static constexpr int first = First;
  static constexpr int last = Last;
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
};

// A timer's switch and its interval read and are set like a plain bool and int. Each also counts
// the times it started the timer's count afresh: switched from off to on, or given another
// interval. A handler that switches a timer off and on again leaves it as it found it, yet its
// next tick is due a whole interval later; the view restarts its clock when the count moves.
template <class T, bool (*StartsAfresh)(T before, T after)>
class TimerSetting {
 public:
  TimerSetting(T value = T{}) : value_(value) {}
  TimerSetting& operator=(T value) {
    if (StartsAfresh(value_, value)) ++starts_;
    value_ = value;
    return *this;
  }
  operator T() const { return value_; }
  int starts() const { return starts_; }

 private:
  T value_;
  int starts_ = 0;
};

constexpr bool switchedOn(bool before, bool after) { return after && !before; }
constexpr bool changed(int before, int after) { return after != before; }
using TimerSwitch = TimerSetting<bool, switchedOn>;
using TimerInterval = TimerSetting<int, changed>;

struct Timer {
  std::string name;
  TimerSwitch enabled = false;
  TimerInterval interval = 0;  // milliseconds
  std::function<void()> onTimer;
  // How often the timer's count has started afresh since it was made.
  int starts() const { return enabled.starts() + interval.starts(); }
  // One tick. The view calls it while the timer is enabled; tests call it directly.
  void fire() const {
    if (onTimer) onTimer();
  }
};

}  // namespace form
