#pragma once
#include <string>
#include <vector>

#include "form/aim.h"
#include "form/controls.h"

namespace form {

// A top-level window. Its client coordinates are twips; its place is on the screen.
struct Form : Control, Container {
  std::string caption;
  Colour back = SystemButtonFace;
  PictureId icon = PictureId::None;
  Font font;  // the default font of every control that names none
  int clientWidth = 0;
  int clientHeight = 0;
  // A form is created on its first showing and discarded by its close box; the view builds and
  // destroys its window to follow.
  bool created = false;
  // The close box of a window that asks before it goes: the handler runs instead, and the window
  // stays unless the handler ends the program. Without it the close box discards the window.
  std::function<void()> onQueryClose;
  std::vector<Timer*> timers;
  // The order in which Tab visits the windowed controls.
  std::vector<Control*> tabOrder;

  std::function<void()> onLoad;
  // The window sees every key before the focused control; 0 stops the key.
  std::function<void(char32_t&)> onKeyPress;

  // The close box: the window is discarded and built anew at its next showing.
  void discard() {
    created = false;
    visible = false;
    focus = nullptr;
  }

  Form() {
    self = this;
    visible = false;
  }

  // Showing a form brings its window in front of the others, also when it is shown already; the
  // view follows each request once.
  int raiseRequests = 0;
  void show() {
    visible = true;
    ++raiseRequests;
  }

  // Keyboard focus. The game requests it; the view follows the request and reports where the
  // player moved it.
  Control* focus = nullptr;
  int focusRequests = 0;
  void setFocus(Control& c) {
    focus = &c;
    ++focusRequests;
  }

  // Something a screen reader should say at once (the end of a phrase): the count moves, and the
  // view asks the slot for the words only while a screen reader listens.
  int announcements = 0;
  std::function<std::string()> onAnnouncement;
  // The other things a screen reader should say at once (a new problem, a right answer), in the
  // order the game asked, each a topic of the game's own. The view asks onRemark for the words of
  // each only while a screen reader listens, and takes the requests after every event.
  std::vector<int> remarks;
  std::function<std::string(int)> onRemark;
  void remark(int topic) { remarks.push_back(topic); }

  // The window's key preview. Returns whether the key goes on to the focused control.
  bool previewKey(char32_t& ch) {
    if (onKeyPress) onKeyPress(ch);
    return ch != 0;
  }
  // The preview, then the key handler of the control it goes on to. Returns whether the key is
  // still to be typed into that control.
  bool routeKey(char32_t& ch, Control* target);
  // A key as the player presses it: routed, then typed into the control that had the focus when
  // the key was pressed.
  void pressKey(char32_t ch);

  // The keyboard's aim: the arrow keys move it by steps, Space and Enter shoot with it while it
  // shows, instead of going on as keys. Each returns whether the mark took the key.
  AimMark aim;
  bool moveAim(int stepsRight, int stepsDown, bool longSteps);
  bool shootAim();

  // Pointer input on the form's own surface (client twips). The press goes to the control under
  // the pointer; a left release over that same control is its Click.
  void pointerPress(Point p, MouseButton b);
  void pointerRelease(Point p, MouseButton b);
  void pointerMove(Point p);
  // Alt and a letter or digit: a click on the first shown control that carries the key, one that
  // a click would reach; on a hidden control, as a click there, it does nothing. Returns whether
  // a control of the form carries the key at all.
  bool pressAccessKey(char32_t key);
  // A left press and release over a control, as the player clicks it: its MouseDown, then its
  // Click.
  void clickControl(Control& c) {
    pressControl(c, MouseButton::Left);
    releaseControl(c, MouseButton::Left, true);
  }
  // A windowed control pressed and released by the player.
  void pressControl(Control& c, MouseButton b);
  void releaseControl(Control& c, MouseButton b, bool over);

 private:
  Control* pressed_ = nullptr;
};

}  // namespace form
