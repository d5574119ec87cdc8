/*
 * Sizes images from the picture catalogue, types into text boxes and finds the control under the
 * pointer, descending into picture boxes.
 */
#include "form/controls.h"

#include "form/utf8.h"

namespace form {

void Image::setPicture(PictureId id) {
  picture = id;
  if (const PictureInfo* info = findPicture(id)) {
    width = info->widthPx * TwipsPerPixel;
    height = info->heightPx * TwipsPerPixel;
  }
}

void TextBox::append(char32_t ch) {
  if (ch < 32) return;
  appendUtf8(text, ch);  // the boxes of the game take digits, signs and blanks
}

LightControl* Container::lightAt(Point p) const {
  for (LightControl* c : lights) {
    if (c->takesMouse() && c->contains(p)) return c;
  }
  return nullptr;
}

Hit Container::hitAt(Point p) {
  for (Control* c : windowed) {
    if (!c->visible || !c->contains(p)) continue;
    if (auto* box = dynamic_cast<PictureBox*>(c)) {
      // Children are placed inside the frame, so a border shifts the point by 30 twips: with the
      // box at left 100, x 150 becomes 20.
      const int inset = box->border ? PictureBoxBorderTwips : 0;
      return box->hitAt({p.x - box->left - inset, p.y - box->top - inset});
    }
    return {c};
  }
  if (LightControl* light = lightAt(p)) return {light};
  return {self};
}

}  // namespace form
