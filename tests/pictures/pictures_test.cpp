// The picture files against the game's picture catalogue: each one loads with Qt's reader,
// has the catalogue's size and the background its place in the game needs.
#include <QImage>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "form/picture.h"
#include "qtview/baked_pictures.h"

namespace form {
// Names a picture in test messages.
void PrintTo(const PictureInfo& picture, std::ostream* out) { *out << picture.file; }
}  // namespace form

namespace {

using form::PictureId;
using form::PictureInfo;

QImage load(const PictureInfo& info) {
  return QImage(QString::fromUtf8(MORUPO_ASSETS_DIR "/pictures/") + QString::fromUtf8(info.file));
}

// The bitmaps of the main window sit on the play area's sky blue.
bool onPlayArea(const PictureInfo& picture) {
  return !picture.icon && picture.id != PictureId::FortuneBoard &&
         picture.id != PictureId::BottleLavender;
}

std::string corners(const QImage& image) {
  std::string out;
  for (auto [x, y] : {std::pair{0, 0}, {image.width() - 1, 0}, {0, image.height() - 1},
                      {image.width() - 1, image.height() - 1}}) {
    out += QString::number(image.pixel(x, y), 16).toStdString() + " ";
  }
  return out;
}

class EveryPicture : public testing::TestWithParam<PictureInfo> {};

TEST_P(EveryPicture, LoadsWithTheCataloguedSize) {
  const QImage image = load(GetParam());
  ASSERT_FALSE(image.isNull()) << GetParam().file;
  EXPECT_EQ(image.width(), GetParam().widthPx) << GetParam().file;
  EXPECT_EQ(image.height(), GetParam().heightPx) << GetParam().file;
}

// What the game shows is what the build decoded: each picture is there, pixel for pixel as Qt
// reads its file, premultiplied where it has alpha.
TEST_P(EveryPicture, IsBakedIntoTheProgramPixelForPixel) {
  const qtview::BakedPicture* baked = nullptr;
  for (const qtview::BakedPicture& b : qtview::bakedPictures()) {
    if (std::string(b.file) == GetParam().file) baked = &b;
  }
  ASSERT_NE(baked, nullptr) << GetParam().file;
  const QImage file = load(GetParam());
  ASSERT_EQ(baked->alpha, file.hasAlphaChannel()) << GetParam().file;
  const QImage expected = file.convertToFormat(
      baked->alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  const QImage shown(reinterpret_cast<const uchar*>(baked->pixels), baked->width, baked->height,
                     baked->width * 4, expected.format());
  EXPECT_EQ(shown, expected) << GetParam().file;
}

TEST_P(EveryPicture, HasTheBackgroundOfItsPlace) {
  const PictureInfo& picture = GetParam();
  const QImage image = load(picture);
  ASSERT_FALSE(image.isNull()) << picture.file;
  // Icons are transparent around their drawing, but the window icon is a full tile; bitmaps are
  // opaque, and those of the main window blend into the sky blue play area.
  const bool transparent = picture.icon && picture.id != PictureId::WindowIcon;
  const int w = image.width() - 1, h = image.height() - 1;
  for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
    const QRgb pixel = image.pixel(x, y);
    if (transparent) {
      EXPECT_EQ(qAlpha(pixel), 0) << picture.file << " corners " << corners(image);
    } else {
      EXPECT_EQ(qAlpha(pixel), 255) << picture.file << " corners " << corners(image);
    }
    if (onPlayArea(picture)) {
      EXPECT_EQ(pixel, qRgb(0, 128, 255)) << picture.file << " corners " << corners(image);
    }
  }
  if (!picture.icon) {
    EXPECT_FALSE(image.hasAlphaChannel()) << picture.file << " has transparent pixels";
  }
}

std::string pictureName(const testing::TestParamInfo<PictureInfo>& param) {
  // window_icon.xpm -> WindowIcon
  std::string name;
  bool capital = true;
  for (const char* c = param.param.file; *c != '.' && *c != '\0'; ++c) {
    if (*c == '_') {
      capital = true;
    } else {
      name += capital ? static_cast<char>(*c - 'a' + 'A') : *c;
      capital = false;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryPicture, testing::ValuesIn(form::pictureCatalogue().begin(),
                                                                     form::pictureCatalogue().end()),
                         pictureName);

TEST(Pictures, LeftAndRightWingsAreMirrorImages) {
  const std::pair<PictureId, PictureId> pairs[] = {
      {PictureId::WingWhiteLeft, PictureId::WingWhiteRight},
      {PictureId::WingOpenLeft, PictureId::WingOpenRight},
      {PictureId::WingFoldedLeft, PictureId::WingFoldedRight},
  };
  for (auto [leftId, rightId] : pairs) {
    const PictureInfo* leftInfo = form::findPicture(leftId);
    const PictureInfo* rightInfo = form::findPicture(rightId);
    ASSERT_TRUE(leftInfo && rightInfo);
    const QImage left = load(*leftInfo).convertToFormat(QImage::Format_ARGB32);
    const QImage right = load(*rightInfo).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(left.isNull() || right.isNull()) << leftInfo->file;
    EXPECT_EQ(left.mirrored(true, false), right) << leftInfo->file << " / " << rightInfo->file;
  }
}

TEST(Pictures, IconsKeepToSixteenColours) {
  // Every icon keeps to a 16-colour palette (the transparent one included).
  for (const PictureInfo& picture : form::pictureCatalogue()) {
    if (!picture.icon) continue;
    const QImage image = load(picture).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull()) << picture.file;
    QList<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (!seen.contains(image.pixel(x, y))) seen.append(image.pixel(x, y));
      }
    }
    EXPECT_LE(seen.size(), 16) << picture.file;
  }
}

}  // namespace
