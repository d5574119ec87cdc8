#pragma once
#include <string>

namespace core {
struct Game;
}

namespace sound {

// The full path of a media file in the program's folder; the folder itself for an empty name.
std::string mediaPath(core::Game& g, const std::string& file);

}  // namespace sound
