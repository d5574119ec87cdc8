#include "platform/pet_portrait.h"

#include <QPainter>
#include <QRegion>

#include "core/growth.h"
#include "platform/light_painter.h"
#include "platform/light_snapshot.h"
#include "platform/look.h"
#include "platform/paint_cache.h"
#include "ui/game_setup.h"

namespace platform {

// The services a portrait's game is given: its save folder, and nothing that a player would see
// or hear. A pet saved dead dies again at start-up and asks for its music; none plays.
class PetPortrait::Quiet : public core::Platform {
 public:
  explicit Quiet(std::string folder) : folder_(std::move(folder)) {}
  Answer askYesNo(const std::string&, const std::string&) override { return Answer::No; }
  Answer showMessage(const std::string&, const std::string&) override { return Answer::Ok; }
  std::size_t askChoice(const std::string&, const std::string&,
                        const std::vector<std::string>& buttons) override {
    return buttons.empty() ? 0 : buttons.size() - 1;
  }
  void beep() override {}
  std::string programFolder() override { return folder_; }
  std::string saveFolder() override { return folder_; }
  char pathSeparator() override { return '/'; }
  std::uint64_t clockSeed() override { return 0; }
  void endProgram() override {}
  void mediaCommand(const core::MediaControl&, core::MediaCommand) override {}

 private:
  std::string folder_;
};

PetPortrait::PetPortrait(const std::string& saveFolder)
    : platform_(std::make_unique<Quiet>(saveFolder)), game_(ui::createGame(*platform_)) {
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
