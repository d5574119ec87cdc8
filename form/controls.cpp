#include "form/controls.h"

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
  // Append as UTF-8: the boxes of the game take digits, signs and blanks.
  if (ch < 0x80) {
    text += static_cast<char>(ch);
  } else if (ch < 0x800) {
    text += static_cast<char>(0xC0 | (ch >> 6));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    text += static_cast<char>(0xE0 | (ch >> 12));
    text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (ch >> 18));
    text += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  }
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
      const int inset = box->border ? PictureBoxBorderTwips : 0;
      return box->hitAt({p.x - box->left - inset, p.y - box->top - inset});
    }
    return {c};
  }
  if (LightControl* light = lightAt(p)) return {light};
  return {self};
}

}  // namespace form
