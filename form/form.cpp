#include "form/form.h"

namespace form {

bool Form::routeKey(char32_t& ch, Control* target) {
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
