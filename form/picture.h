#pragma once
#include <span>

namespace form {

// Every picture the game shows. The view loads them from the embedded assets; the model only needs
// their sizes, so that an image given a picture takes that picture's size.
enum class PictureId {
  None,  // the empty picture: blanks an image
  WindowIcon,
  PlayArea,
  Sunglasses,
  Cigarette,
  Halo,
  EggNest,
  Booklet,
  Bottle,
  WingWhiteLeft,
  WingWhiteRight,
  WingOpenLeft,
  WingOpenRight,
  WingFoldedLeft,
  WingFoldedRight,
  DoveRaised,
  DoveLowered,
  Cloud,
  FortuneBoard,
  BottleLavender,
};

struct PictureInfo {
  PictureId id;
  const char* file;  // under assets/pictures/
  int widthPx;
  int heightPx;
  bool icon;  // icons have a transparent background; bitmaps are opaque
};

inline constexpr int TwipsPerPixel = 15;

// The catalogue of every picture but None, in the order of PictureId.
std::span<const PictureInfo> pictureCatalogue();
const PictureInfo* findPicture(PictureId id);

}  // namespace form
