#include "form/form.h"

#include <algorithm>

namespace form {

bool Form::routeKey(char32_t& ch, Control* target) {
  if ((ch == KeyEnter || ch == KeySpace) && shootAim()) return false;
  if (!previewKey(ch)) return false;
  if (auto* box = dynamic_cast<TextBox*>(target); box && box->onKeyPress) box->onKeyPress(ch);
  return ch != 0;
}

void Form::pressKey(char32_t ch) {
  Control* target = focus;
  if (!routeKey(ch, target)) return;
  if (auto* box = dynamic_cast<TextBox*>(target); box && box->visible) box->append(ch);
}

void Form::pointerPress(Point p, MouseButton b) {
  Hit hit = hitAt(p);
  pressed_ = hit.control;
  if (pressed_) pressed_->mouseDown(b);
}

void Form::pointerRelease(Point p, MouseButton b) {
  Control* target = pressed_;
  pressed_ = nullptr;
  if (!target || b != MouseButton::Left) return;
  if (hitAt(p).control == target) target->click();
}

void Form::pointerMove(Point p) {
  if (Control* c = hitAt(p).control) c->mouseMove();
}

bool Form::moveAim(int stepsRight, int stepsDown, bool longSteps) {
  if (!aim.shown()) return false;
  const int step = longSteps ? AimMark::LongStep : AimMark::Step;
  const int inset = aim.area->border ? PictureBoxBorderTwips : 0;
  // The mark stays on the area's client surface, on its last pixel at the far edges.
  const auto within = [](int v, int size) { return std::clamp(v, 0, size - TwipsPerPixel); };
  aim.at.x = within(aim.at.x + stepsRight * step, aim.area->width - 2 * inset);
  aim.at.y = within(aim.at.y + stepsDown * step, aim.area->height - 2 * inset);
  return true;
}

bool Form::shootAim() {
  if (!aim.shown()) return false;
  const int inset = aim.area->border ? PictureBoxBorderTwips : 0;
  const Point p{aim.area->left + inset + aim.at.x, aim.area->top + inset + aim.at.y};
  pointerPress(p, MouseButton::Left);
  pointerRelease(p, MouseButton::Left);
  return true;
}

namespace {

// Whether a click can reach the control: shown, and for a drawn one taking the mouse.
bool takesClick(const Control& c) {
  if (const auto* light = dynamic_cast<const LightControl*>(&c)) return light->takesMouse();
  return c.visible;
}

// The first control of a container, or of a shown picture box in it, that carries a key: those a
// click would reach first, else any.
Control* carrierOf(Container& in, char32_t key, bool reachable) {
  for (Control* c : in.windowed) {
    if (auto* box = dynamic_cast<PictureBox*>(c); box && (box->visible || !reachable)) {
      if (Control* inside = carrierOf(*box, key, reachable)) return inside;
    }
    if (c->access.key == key && (!reachable || takesClick(*c))) return c;
  }
  for (LightControl* c : in.lights) {
    if (c->access.key == key && (!reachable || takesClick(*c))) return c;
  }
  return nullptr;
}

}  // namespace

bool Form::pressAccessKey(char32_t key) {
  if (key == 0) return false;
  if (Control* c = carrierOf(*this, key, true)) {
    clickControl(*c);
    return true;
  }
  return carrierOf(*this, key, false) != nullptr;
}

void Form::pressControl(Control& c, MouseButton b) {
  pressed_ = &c;
  c.mouseDown(b);
}

void Form::releaseControl(Control& c, MouseButton b, bool over) {
  const bool wasPressed = pressed_ == &c;
  pressed_ = nullptr;
  if (wasPressed && over && b == MouseButton::Left) c.click();
}

}  // namespace form
