#include "display/figure.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "core/game.h"
#include "core/growth.h"
#include "display/look.h"

namespace display {

namespace {

enum class Piece { Body, LeftFoot, RightFoot, LeftEye, RightEye, Beak, LeftArm, RightArm, LeftWing,
                   RightWing };

// BaseWidth and BaseLeft are the body's before obesity widens it about its centre; Visible takes
// Shown or Hidden; Picture takes ByDlq, the wings' pictures chosen by delinquency.
enum class Prop { Top, Left, Width, Height, BaseWidth, BaseLeft, Visible, Picture };

using Cell = std::optional<int>;
constexpr Cell Same = std::nullopt;  // the level leaves the property as it is
constexpr int Hidden = 0;
constexpr int Shown = 1;
constexpr int ByDlq = 1;  // by delinquency

struct Row {
  Piece piece;
  std::optional<Piece> twin;  // a second piece that takes the same values
  Prop prop;
  std::array<Cell, 7> levels;  // levels 1 to 7
};

using enum Piece;
using enum Prop;

// The figure of each growth level. The body's bottom edge stays at 1455 on every level, so the
// pet grows upward only; arms parked at 5280 lie far below the play area.
constexpr auto Figure = std::to_array<Row>({
    // piece, twin           property   L1     L2     L3     L4     L5     L6     L7
    {Body, {},               Top,       {960,   840,   720,   600,   480,   360,   360}},
    {Body, {},               BaseWidth, {495,   495,   530,   615,   615,   735,   735}},
    {Body, {},               Height,    {495,   615,   735,   855,   975,   1095,  1095}},
    {Body, {},               BaseLeft,  {1200,  1185,  1176,  1140,  1140,  1080,  1080}},
    {LeftFoot, RightFoot,    Top,       {1370,  1370,  1370,  1370,  1370,  1370,  1370}},
    {LeftFoot, RightFoot,    Width,     {255,   255,   375,   375,   375,   375,   375}},
    {LeftFoot, RightFoot,    Height,    {180,   180,   180,   180,   180,   210,   210}},
    {LeftFoot, {},           Left,      {1200,  1185,  1080,  1080,  1080,  1080,  1080}},
    {RightFoot, {},          Left,      {1440,  1425,  1440,  1440,  1440,  1440,  1440}},
    {LeftEye, RightEye,      Top,       {1080,  1000,  960,   840,   720,   600,   600}},
    {LeftEye, RightEye,      Width,     {Same,  375,   375,   375,   375,   375,   375}},
    {LeftEye, RightEye,      Height,    {Same,  255,   255,   255,   255,   255,   255}},
    {LeftEye, {},            Left,      {1080,  1080,  1060,  1080,  1080,  1080,  1080}},
    {RightEye, {},           Left,      {1430,  1430,  1420,  1430,  1430,  1430,  1430}},
    {Beak, {},               Visible,   {Hidden, Hidden, Hidden, Shown, Shown, Shown, Shown}},
    {Beak, {},               Top,       {Same,  Same,  Same,  1050,  960,   840,   840}},
    {Beak, {},               Width,     {Same,  Same,  Same,  255,   255,   255,   265}},
    {Beak, {},               Height,    {Same,  Same,  Same,  135,   135,   135,   135}},
    {Beak, {},               Left,      {Same,  Same,  Same,  1320,  1320,  1320,  1312}},
    {LeftArm, RightArm,      Visible,   {Same,  Same,  Same,  Same,  Shown, Shown, Shown}},
    {LeftArm, RightArm,      Top,       {5280,  5280,  5280,  5280,  720,   5280,  5280}},
    {LeftArm, RightArm,      Width,     {Same,  Same,  Same,  Same,  135,   135,   135}},
    {LeftArm, RightArm,      Height,    {Same,  Same,  Same,  Same,  615,   735,   735}},
    {LeftArm, {},            Left,      {Same,  Same,  Same,  Same,  1080,  1040,  1130}},
    {RightArm, {},           Left,      {Same,  Same,  Same,  Same,  1680,  1720,  1850}},
    {LeftWing, RightWing,    Top,       {Same,  Same,  Same,  Same,  Same,  360,   360}},
    // Level 7 keeps a left wing that the flap left folded; nothing sets the right wing's left.
    {LeftWing, {},           Left,      {Same,  Same,  Same,  Same,  Same,  490,   Same}},
    {LeftWing, RightWing,    Picture,   {Same,  Same,  Same,  Same,  Same,  ByDlq, ByDlq}},
});

constexpr int OpenWingsFrom = 800;  // delinquency

form::Control& control(core::MainWindow& f, Piece piece) {
  switch (piece) {
    case Body: return f.Shape1;
    case LeftFoot: return f.Shape2;
    case RightFoot: return f.Shape3;
    case LeftEye: return f.Label11;
    case RightEye: return f.Label12;
    case Beak: return f.Shape14;
    case LeftArm: return f.Shape7;
    case RightArm: return f.Shape17;
    case LeftWing: return f.Image6;
    case RightWing: return f.Image7;
  }
  std::abort();  // not reached: every piece returns above
}

// White wings below OpenWingsFrom, the open cyan-and-violet ones from there, copied from the
// picture stores. Read before UpdateDelinquencyLook clamps delinquency.
void dressWing(core::Game& g, Piece wing) {
  auto& f = g.Form1;
  const bool open = g.pet.delinquency >= OpenWingsFrom;
  if (wing == LeftWing) f.Image6.setPicture(open ? f.Image5.picture : f.Image18.picture);
  if (wing == RightWing) f.Image7.setPicture(open ? f.Image4.picture : f.Image17.picture);
}

void set(core::Game& g, Piece piece, Prop prop, int value) {
  form::Control& c = control(g.Form1, piece);
  const int fatWidth = g.pet.fatWidth;
  switch (prop) {
    case Top: c.top = value; break;
    case Left: c.left = value; break;
    case Width: c.width = value; break;
    case Height: c.height = value; break;
    case BaseWidth: c.width = value + fatWidth; break;
    case BaseLeft: c.left = value - fatWidth / 2; break;
    case Visible: c.visible = value == Shown; break;
    case Picture: dressWing(g, piece); break;
  }
}

void layOutLevel(core::Game& g, int level) {
  for (const Row& row : Figure) {
    const Cell& cell = row.levels[static_cast<std::size_t>(level - 1)];
    if (!cell) continue;
    set(g, row.piece, row.prop, *cell);
    if (row.twin) set(g, *row.twin, row.prop, *cell);
  }
}

}  // namespace

void ShapePetForLevel(core::Game& g) {
  // Level 0 keeps the figure as it stands.
  if (const int level = core::growthLevel(g); level >= 1) layOutLevel(g, level);
  UpdateDelinquencyLook(g);
}

}  // namespace display
