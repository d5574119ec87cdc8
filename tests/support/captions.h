#pragma once
#include <string>
#include <vector>

#include "form/form.h"

namespace testing_support {

// Every label and button caption of a container and of the containers inside it, front to back.
inline void collectCaptions(const form::Container& c, std::vector<std::string>& out) {
  for (const form::LightControl* light : c.lights) {
    if (light->kind() == form::LightKind::Label) out.push_back(static_cast<const form::Label*>(light)->caption);
  }
  for (const form::Control* w : c.windowed) {
    if (auto* b = dynamic_cast<const form::Button*>(w)) out.push_back(b->caption);
    if (auto* box = dynamic_cast<const form::PictureBox*>(w)) collectCaptions(*box, out);
  }
}

// A window's title and all its captions.
inline std::vector<std::string> textsOf(const form::Form& f) {
  std::vector<std::string> out{f.caption};
  collectCaptions(f, out);
  return out;
}

}  // namespace testing_support
