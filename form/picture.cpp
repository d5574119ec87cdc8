/*
 * Holds the fixed table of picture files with their pixel sizes and looks rows up by id;
 * Image::setPicture turns the sizes into twips.
 */
#include "form/picture.h"

#include <array>

namespace form {

namespace {
using enum PictureId;
// The count must match the rows: one row too many fails to compile, while one too few leaves a
// zeroed row whose id is None, and findPicture(None) would then return a 0 by 0 picture instead of
// null.
constexpr std::array<PictureInfo, 19> catalogue{{
    // id              file                       w    h   icon
    {WindowIcon,      "window_icon.xpm",         32,  32, true},
    {PlayArea,        "play_area.xpm",          370, 270, false},
    {Sunglasses,      "sunglasses.xpm",          32,  32, true},
    {Cigarette,       "cigarette.xpm",           32,  32, true},
    {Halo,            "halo.xpm",                32,  32, true},
    {EggNest,         "egg_nest.xpm",            32,  32, true},
    {Booklet,         "booklet.xpm",             32,  32, true},
    {Bottle,          "bottle.xpm",               8,  21, false},
    {WingWhiteLeft,   "wing_white_left.xpm",     45,  45, false},
    {WingWhiteRight,  "wing_white_right.xpm",    45,  45, false},
    {WingOpenLeft,    "wing_open_left.xpm",      45,  45, false},
    {WingOpenRight,   "wing_open_right.xpm",     45,  45, false},
    {WingFoldedLeft,  "wing_folded_left.xpm",    27,  45, false},
    {WingFoldedRight, "wing_folded_right.xpm",   27,  45, false},
    {DoveRaised,      "dove_raised.xpm",         42,  34, false},
    {DoveLowered,     "dove_lowered.xpm",        42,  34, false},
    {Cloud,           "cloud.xpm",               72,  34, false},
    {FortuneBoard,    "fortune_board.xpm",      152, 134, false},
    {BottleLavender,  "bottle_lavender.xpm",      8,  21, false},
}};
}  // namespace

std::span<const PictureInfo> pictureCatalogue() { return catalogue; }

// The result points into the static table, so it stays valid and is not the caller's to free.
const PictureInfo* findPicture(PictureId id) {
  for (const PictureInfo& info : catalogue) {
    if (info.id == id) return &info;
  }
  // None has no row and ends here, so callers must test for null.
  return nullptr;
}

}  // namespace form
