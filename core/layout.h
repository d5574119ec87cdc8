#pragma once
#include "form/controls.h"

// The pieces both windows' layouts are written with: each control placed by one call.
namespace core::layout {

struct Box {
  int left, top, width, height;
};

inline void place(form::Control& c, const char* name, Box b, bool visible = true) {
  c.name = name;
  c.left = b.left;
  c.top = b.top;
  c.width = b.width;
  c.height = b.height;
  c.visible = visible;
}

inline void image(form::Container& in, form::Image& c, const char* name, Box b,
                  form::PictureId picture, bool visible = true) {
  place(c, name, b, visible);
  c.picture = picture;
  in.add(c);
}

inline void button(form::Container& in, form::Button& c, const char* name, Box b,
                   const char* caption, bool visible = true,
                   form::Colour back = form::SystemButtonFace) {
  place(c, name, b, visible);
  c.caption = caption;
  c.back = back;
  in.add(static_cast<form::Control&>(c));
}

}  // namespace core::layout
