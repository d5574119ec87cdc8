#pragma once
#include <cstdint>
#include <span>

namespace qtview {

// A picture of the game decoded when the game was built: its pixels as Qt keeps them, with
// premultiplied alpha where it has any, row after row.
struct BakedPicture {
  const char* file;  // the XPM file it was decoded from
  int width, height;
  bool alpha;
  const std::uint32_t* pixels;
};

// Every picture, made by tools/pictures/bake_pictures.cpp at build time.
std::span<const BakedPicture> bakedPictures();

}  // namespace qtview
