#include "picker/pet_portrait.h"

#include <QPainter>
#include <QRegion>

#include "core/growth.h"
#include "qtview/light_painter.h"
#include "qtview/light_snapshot.h"
#include "qtview/look.h"
#include "qtview/paint_cache.h"
#include "players/quiet_platform.h"
#include "ui/game_setup.h"

namespace platform {

PetPortrait::PetPortrait(const std::string& saveFolder)
    : platform_(std::make_unique<players::QuietPlatform>(saveFolder)), game_(ui::createGame(*platform_)) {
  game_->Form1.onLoad();
}

PetPortrait::~PetPortrait() = default;

int PetPortrait::level() const { return core::growthLevel(*game_); }

bool PetPortrait::dead() const { return game_->pet.dead == 1; }

QPixmap PetPortrait::picture(const Scale& s) const {
  const form::PictureBox& box = game_->Form1.Picture1;
  const QRect shown = s.rect(Left, Top, Width, Height);
  QPixmap out(shown.size());
  PaintCache cache;  // a portrait is drawn once; the picker keeps the pixmap
  const QPixmap& ground = pixmapFor(cache, box.picture, s);
  QPainter p(&out);
  p.translate(-shown.topLeft());
  const LightSnapshot unseen;  // every light's place is found afresh
  paintLights(p, cache, box, game_->Form1.font, s, QRegion(shown), unseen, [&](const QRect& r) {
    p.fillRect(r, toQColor(form::SystemWindow));
    p.drawPixmap(r.topLeft(), ground, r);
  });
  return out;
}

}  // namespace platform
