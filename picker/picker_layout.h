#pragma once
#include <QRect>
#include <array>

#include "core/layout.h"
#include "form/controls.h"
#include "picker/pet_portrait.h"
#include "qtview/scale.h"

// The player picker as the player first sees it, in twips like the game's windows, so that it
// takes their zoom through the same Scale. Its texts are all in kana, for children who do not
// read kanji yet. The children stand in a row of tiles, a row to every four, and the buttons in a
// column on their right, as the main window's right panel.
namespace picker::layout {

using core::layout::Box;
// Where a box of the layout lies at a scale, in pixels.
inline QRect pixels(const Box& b, const qtview::Scale& s) {
  return s.rect(b.left, b.top, b.width, b.height);
}

constexpr form::Colour Back = 0x00808000;  // the main window's teal
constexpr int Margin = 120;
constexpr int Gap = 120;
constexpr Box Title{Margin, 75, 4000, 300};

// One child's tile, at the top-left of the first; the others follow it by its size and the gap.
constexpr int TilesTop = 450;
constexpr int Columns = 4;
// Inside a tile: the pet in the play area's sunken frame, the name in a white box, the day.
constexpr int Frame = 30;
constexpr Box Portrait{60, 60, PetPortrait::Width + 2 * Frame, PetPortrait::Height + 2 * Frame};
constexpr Box Name{60, Portrait.top + Portrait.height + 60, Portrait.width, 300};
constexpr Box Played{60, Name.top + Name.height + 15, Portrait.width, 255};
constexpr Box Tile{Margin, TilesTop, Portrait.width + 120, Played.top + Played.height + 60};

// The buttons, top to bottom, right of the last column, each with its Alt key (0 for none).
enum class Action { Play, Add, Rename, Remove, Leave };
struct ButtonRow {
  Action action;
  const char* caption;
  char key;
};
constexpr auto Buttons = std::to_array<ButtonRow>({
    {Action::Play, "あそぶ", 0},
    {Action::Add, "あたらしい こ", 'N'},
    {Action::Rename, "なまえを かえる", 'R'},
    {Action::Remove, "けす", 'D'},
    {Action::Leave, "やめる", 0},
});
constexpr int ButtonWidth = 1800;
constexpr int ButtonHeight = 375;  // the main window's buttons
constexpr int ButtonGap = 105;

// The window's client area for this many children.
constexpr int rows(int children) { return children <= 0 ? 1 : (children + Columns - 1) / Columns; }
constexpr int columns(int children) { return children < Columns ? (children < 1 ? 1 : children) : Columns; }
constexpr Box tile(int index) {
  return {Tile.left + (index % Columns) * (Tile.width + Gap),
          Tile.top + (index / Columns) * (Tile.height + Gap), Tile.width, Tile.height};
}
constexpr int buttonsLeft(int children) {
  return Tile.left + columns(children) * (Tile.width + Gap) + Gap;
}
constexpr Box button(int children, int index) {
  return {buttonsLeft(children), TilesTop + index * (ButtonHeight + ButtonGap), ButtonWidth,
          ButtonHeight};
}
constexpr int clientWidth(int children) { return buttonsLeft(children) + ButtonWidth + Margin; }
constexpr int clientHeight(int children) {
  const int tiles = rows(children) * (Tile.height + Gap) - Gap;
  const int buttons = int(Buttons.size()) * (ButtonHeight + ButtonGap) - ButtonGap;
  return TilesTop + (tiles > buttons ? tiles : buttons) + Margin;
}

// The fonts: the game's face, the title a little larger, the names as the main window's captions.
inline const form::Font TitleFont{form::GothicFace, 12, true};
inline const form::Font TextFont{form::GothicFace, 9, false};
inline const form::Font NameFont{form::GothicFace, 10.5, false};

// The box for a child's name: the question (two lines, for it may hold a name of 16 wide
// characters), the text box, the reason a name is refused (two lines), and OK and the way back.
namespace name_box {
constexpr Box Prompt{Margin, 120, 3840, 510};
constexpr Box Text{Margin, 690, 3840, 375};
constexpr Box Reason{Margin, 1155, 3840, 510};
constexpr Box Ok{Margin + 3840 - 2 * 1200 - 120, 1785, 1200, 375};
constexpr Box Cancel{Margin + 3840 - 1200, 1785, 1200, 375};
constexpr int ClientWidth = Margin + 3840 + Margin;
constexpr int ClientHeight = 1785 + 375 + Margin;
}  // namespace name_box

}  // namespace picker::layout
