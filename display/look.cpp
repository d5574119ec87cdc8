#include "display/look.h"

#include <array>
#include <limits>
#include <optional>

#include "core/colours.h"
#include "core/game.h"

namespace display {

namespace {

constexpr int SunglassesLeft = 1200;
constexpr int CigaretteLeft = 1080;
constexpr int CigaretteBelowSunglasses = 170;
// A fixed count of right answers, not one of the level thresholds.
constexpr int CigaretteAtBeakFrom = 121;

// The eye heights of levels 2 to 7, shared by the ladders of the eyes and the sunglasses.
constexpr std::array<int, 6> LadderTops{1000, 960, 840, 720, 600, 600};

// Row k of a ladder runs from threshold k plus shift up to threshold k + 1 plus shift - 1, the
// last row without an upper end. The eyes' rows start one past a threshold (shift 1), like the
// growth levels; the sunglasses' rows start at the threshold itself (shift 0). The first row that
// holds the count wins; a count in no row leaves the piece where it is. Sums are taken in int, so
// a threshold at a 16-bit limit does not wrap.
std::optional<int> ladderTop(const core::Game& g, int shift) {
  const auto& s = g.settings;
  const std::array<int, 6> thresholds{s.levelB, s.levelC, s.levelD, s.levelE, s.levelF, s.levelG};
  const int count = g.pet.totalCorrect;
  for (std::size_t k = 0; k < LadderTops.size(); ++k) {
    const int from = thresholds[k] + shift;
    const int upTo = k + 1 < thresholds.size() ? thresholds[k + 1] + shift - 1
                                               : std::numeric_limits<int>::max();
    if (count >= from && count <= upTo) return LadderTops[k];
  }
  return std::nullopt;
}

void showEyes(core::Game& g, bool shown) {
  g.Form1.Label11.visible = shown;
  g.Form1.Label12.visible = shown;
}

void setEyeTops(core::Game& g) {
  if (const auto top = ladderTop(g, 1)) {
    g.Form1.Label11.top = *top;
    g.Form1.Label12.top = *top;
  }
}

void placeSunglasses(core::Game& g) {
  if (const auto top = ladderTop(g, 0)) {
    g.Form1.Image16.top = *top;
    g.Form1.Image16.left = SunglassesLeft;
  }
}

// The steps of each band, in the order the game takes them.

// Eyes, sunglasses, cigarette, bar and wing flap stay as they were.
void notDelinquent(core::Game& g) { g.pet.delinquency = 0; }

void slightlyDelinquent(core::Game& g) {
  auto& f = g.Form1;
  showEyes(g, true);
  f.Timer3.enabled = false;
  f.Shape5.fill = core::LightBlue;
  f.Image16.visible = false;
  f.Image15.visible = false;
  setEyeTops(g);
}

void wearsSunglasses(core::Game& g) {
  auto& f = g.Form1;
  f.Image16.visible = true;
  placeSunglasses(g);
  f.Shape5.fill = core::Red;
  f.Image15.visible = false;
  showEyes(g, false);
}

// The bar keeps its colour: red when delinquency came up through 700 to 850, light blue when it
// never stood there, as for a value read from the save file.
void smokes(core::Game& g) {
  g.Form1.Image16.visible = true;
  g.Form1.Image15.visible = true;
  placeSunglasses(g);
  PlaceCigarette(g);
  showEyes(g, false);
}

void atTheTop(core::Game& g) {
  g.pet.delinquency = 1000;
  showEyes(g, false);
  g.Form1.Image16.visible = true;
  g.Form1.Image15.visible = true;
  placeSunglasses(g);
  PlaceCigarette(g);
}

struct Band {
  int upTo;  // the band holds delinquency from the band before it plus one up to this
  void (*steps)(core::Game&);
};

constexpr std::array<Band, 5> Bands{{
    {0, notDelinquent},
    {699, slightlyDelinquent},
    {850, wearsSunglasses},
    {999, smokes},
    {std::numeric_limits<int>::max(), atTheTop},
}};

}  // namespace

void UpdateDelinquencyLook(core::Game& g) {
  const int delinquency = g.pet.delinquency;
  for (const Band& band : Bands) {
    if (delinquency <= band.upTo) {
      band.steps(g);
      return;
    }
  }
}

void PlaceCigarette(core::Game& g) {
  auto& f = g.Form1;
  // The beak's top counts even while the beak is hidden.
  const bool young = g.pet.totalCorrect < CigaretteAtBeakFrom;
  f.Image15.top = young ? f.Image16.top + CigaretteBelowSunglasses : f.Shape14.top;
  f.Image15.left = CigaretteLeft;
}

}  // namespace display
