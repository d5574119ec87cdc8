// The form model under the real main window: which control a pointer event reaches through the
// front-to-back order, how images take their pictures' sizes, and what makes a Click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "form/picture.h"

namespace {

using form::MouseButton;
using form::Point;

// The main window with a recorder on every control, so that each press says who received it.
class MainWindowEvents : public ::testing::Test {
 protected:
  core::MainWindow w;
  std::vector<std::string> log;

  void SetUp() override {
    record(w);
    record(w.Picture1);
    for (form::LightControl* c : w.lights) record(*c);
    for (form::Control* c : w.windowed) record(*c);
    for (form::LightControl* c : w.Picture1.lights) record(*c);
  }

  void record(form::Control& c) {
    const std::string name = c.name;
    c.onMouseDown = [this, name](MouseButton b) {
      log.push_back(name + (b == MouseButton::Left ? " down" : " right-down"));
    };
    c.onClick = [this, name] { log.push_back(name + " click"); };
  }

  // Who gets a left press at a point of the window's client area.
  std::string pressedAt(Point p) {
    log.clear();
    w.pointerPress(p, MouseButton::Left);
    w.pointerRelease(p, MouseButton::Left);
    return log.empty() ? "nobody" : log.front().substr(0, log.front().find(' '));
  }
};

// A point of the play area in the window's client twips: Picture1's place plus its border.
Point inPlayArea(int x, int y) {
  return {x + 120 + form::PictureBoxBorderTwips, y + 120 + form::PictureBoxBorderTwips};
}

struct HitCase {
  const char* what;
  Point at;
  std::string expected;
  std::function<void(core::MainWindow&)> before = {};
};

TEST_F(MainWindowEvents, APressGoesToTheFrontmostShownLabelOrImage) {
  const auto showEgg = [](core::MainWindow& m) { m.Image21.setPicture(m.Image19.picture); };
  const std::vector<HitCase> cases = {
      // The eyes lie in front of the egg target and swallow the press.
      {"left eye over the egg target", inPlayArea(1300, 1250), "Label11"},
      {"right eye over the egg target", inPlayArea(1600, 1250), "Label12"},
      // Below the eyes the body and the feet cover the egg target, but shapes take no events; and
      // the egg target takes them only while it shows the egg.
      {"empty egg target under body and foot", inPlayArea(1300, 1400), "Picture1"},
      {"egg under body and foot", inPlayArea(1300, 1400), "Image21", showEgg},
      {"egg's first column", inPlayArea(1200, 1400), "Image21", showEgg},
      {"just left of the egg", inPlayArea(1199, 1400), "Picture1", showEgg},
      {"egg's last row", inPlayArea(1300, 1679), "Image21", showEgg},
      {"just below the egg", inPlayArea(1300, 1680), "Picture1", showEgg},
      {"body over the bare play area", inPlayArea(1600, 1000), "Picture1"},
      {"empty dove image", inPlayArea(1300, 1000), "Image11"},
      // Hidden images take nothing; shown, the same place is theirs.
      {"hidden halo", inPlayArea(1300, 600), "Picture1"},
      {"shown halo", inPlayArea(1300, 600), "Image20", [](core::MainWindow& m) { m.Image20.visible = true; }},
      {"hidden bottle", inPlayArea(2650, 1700), "Picture1"},
      {"shown bottle", inPlayArea(2650, 1700), "Image9", [](core::MainWindow& m) { m.Image9[1].visible = true; }},
      // The picture stores lie under the play area, a windowed control, and never get events.
      {"wing stores under the play area", {1000, 1300}, "Picture1"},
      {"the play area's border", {125, 125}, "Picture1"},
      // On the window surface a bar, its back and the panel are shapes, the mark is a line.
      {"life bar over its back and the panel", {3800, 300}, "Form1",
       [](core::MainWindow& m) { m.Shape10.width = 500; }},
      {"the mark across the panel", {4080, 500}, "Form1"},
      {"caption of the life bar", {3200, 300}, "Label3"},
      // A button overlapping the settings hint lies above it.
      {"exit button over the settings hint", {4325, 2300}, "Command9"},
      {"settings hint beside the exit button", {4340, 2300}, "Label26"},
      // The reset hint lies in front of the settings button once shown.
      {"settings button, reset hint hidden", {4900, 2800}, "Image8"},
      {"settings button, reset hint shown", {4900, 2800}, "Label18", [](core::MainWindow& m) { m.Label18.visible = true; }},
      {"hidden Start button over the drill row", {3200, 3200}, "Form1"},
  };
  for (const HitCase& c : cases) {
    w.Image20.visible = false;
    w.Image9[1].visible = false;
    w.Label18.visible = false;
    w.Image21.picture = form::PictureId::None;
    if (c.before) c.before(w);
    EXPECT_EQ(pressedAt(c.at), c.expected) << c.what;
  }
}

struct ClickCase {
  const char* what;
  MouseButton button;
  Point press;
  Point release;
  std::vector<std::string> expected;
};

TEST_F(MainWindowEvents, AClickIsALeftPressAndReleaseOnTheSameControl) {
  const Point musicSwitch{4700, 1400};
  const Point ageBox{4700, 800};
  const std::vector<ClickCase> cases = {
      {"left press and release", MouseButton::Left, musicSwitch, musicSwitch, {"Label20 down", "Label20 click"}},
      {"released elsewhere on it", MouseButton::Left, musicSwitch, {5200, 1600}, {"Label20 down", "Label20 click"}},
      {"right press", MouseButton::Right, musicSwitch, musicSwitch, {"Label20 right-down"}},
      {"released over another control", MouseButton::Left, musicSwitch, ageBox, {"Label20 down"}},
      {"released over the window", MouseButton::Left, musicSwitch, {3500, 3700}, {"Label20 down"}},
  };
  for (const ClickCase& c : cases) {
    log.clear();
    w.pointerPress(c.press, c.button);
    w.pointerRelease(c.release, c.button);
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

TEST_F(MainWindowEvents, AButtonClicksOnlyForALeftReleaseOverIt) {
  const struct {
    const char* what;
    MouseButton button;
    bool releasedOver;
    std::vector<std::string> expected;
  } cases[] = {
      {"left, released over it", MouseButton::Left, true, {"Command9 down", "Command9 click"}},
      {"left, dragged off", MouseButton::Left, false, {"Command9 down"}},
      {"right", MouseButton::Right, true, {"Command9 right-down"}},
  };
  for (const auto& c : cases) {
    log.clear();
    w.pressControl(w.Command9, c.button);
    w.releaseControl(w.Command9, c.button, c.releasedOver);
    EXPECT_EQ(log, c.expected) << c.what;
  }
  log.clear();
  w.releaseControl(w.Command9, MouseButton::Left, true);
  EXPECT_EQ(log, std::vector<std::string>{}) << "a release without a press of that button";
}

TEST(ImagePicture, AnImageTakesItsPicturesSizeAndKeepsItForTheEmptyPicture) {
  const struct {
    form::PictureId picture;
    int width;
    int height;
  } cases[] = {
      {form::PictureId::WingWhiteLeft, 675, 675}, {form::PictureId::WingFoldedRight, 405, 675},
      {form::PictureId::Bottle, 120, 315},        {form::PictureId::DoveRaised, 630, 510},
      {form::PictureId::Cloud, 1080, 510},        {form::PictureId::Halo, 480, 480},
  };
  for (const auto& c : cases) {
    form::Image image;
    image.width = 375;
    image.height = 495;
    image.setPicture(c.picture);
    EXPECT_EQ(image.picture, c.picture);
    EXPECT_EQ(image.width, c.width) << static_cast<int>(c.picture);
    EXPECT_EQ(image.height, c.height) << static_cast<int>(c.picture);

    image.setPicture(form::PictureId::None);
    EXPECT_EQ(image.picture, form::PictureId::None);
    EXPECT_EQ(image.width, c.width) << "the empty picture keeps the size";
    EXPECT_EQ(image.height, c.height) << "the empty picture keeps the size";
  }
}

// The layout gives every image that starts with a picture the size that picture gives it, so
// copying a store's picture into another image and back changes no size unexpectedly.
TEST(ImagePicture, EveryImageOfTheLayoutHasItsPicturesSize) {
  core::MainWindow w;
  std::vector<form::LightControl*> all = w.lights;
  all.insert(all.end(), w.Picture1.lights.begin(), w.Picture1.lights.end());
  for (form::LightControl* c : all) {
    const auto* image = dynamic_cast<form::Image*>(c);
    if (!image || image->picture == form::PictureId::None) continue;
    const form::PictureInfo* info = form::findPicture(image->picture);
    ASSERT_NE(info, nullptr) << image->name;
    EXPECT_EQ(image->width, info->widthPx * form::TwipsPerPixel) << image->name;
    EXPECT_EQ(image->height, info->heightPx * form::TwipsPerPixel) << image->name;
  }
}

}  // namespace
