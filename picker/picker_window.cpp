#include "picker/picker_window.h"

#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "core/main_window.h"
#include "picker/name_dialog.h"
#include "picker/pet_portrait.h"
#include "picker/picker_layout.h"
#include "picker/picker_tile.h"
#include "qtview/drawing.h"
#include "qtview/message_boxes.h"
#include "qtview/ring_widgets.h"
#include "qtview/view.h"
#include "ui/picker_texts.h"

namespace picker {
using qtview::RingButton;
using qtview::Scale;
using qtview::View;
using qtview::askYesNoBox;
using qtview::pictureAt;
using qtview::showMessageBox;
using qtview::toQColor;
using qtview::toQFont;

namespace {

using layout::Action;

// The zoom the child chosen last left, else the one that suits the screen for the main window; the
// picker then takes the largest step up to it that fits the screen, for as many children as it
// shows.
int wantedStep(int savedZoom) {
  const core::MainWindow main;
  return savedZoom > 0 ? savedZoom : View::comfortableZoomFor(main.clientWidth, main.clientHeight);
}

Scale fittingScale(int step, int children) {
  return View::fittingScale(step, layout::clientWidth(children), layout::clientHeight(children));
}

std::size_t indexOf(const std::vector<players::Player>& players, const std::string& name) {
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i].name == name) return i;
  }
  return 0;
}

QString quoted(const std::string& name) {
  return QStringLiteral("「") + QString::fromStdString(name) + QStringLiteral("」");
}

}  // namespace

PickerWindow::PickerWindow(players::Family& family, std::string trashFolder, int zoom,
                           std::time_t now, QWidget* parent)
    : QDialog(parent),
      family_(family),
      trashFolder_(std::move(trashFolder)),
      now_(now),
      step_(wantedStep(zoom)),
      scale_(fittingScale(step_, int(family.players().size()))) {
  // The game's first window, as the main window is: a window of its own in the task bar, not a
  // dialog of some other.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("MORUPO だれが あそぶ？"));
  setWindowIcon(QIcon(pictureAt(form::PictureId::WindowIcon, Scale{})));
  setFont(toQFont(layout::TextFont, layout::TextFont, scale_));
  setAutoFillBackground(true);
  QPalette teal = palette();
  teal.setColor(QPalette::Window, toQColor(layout::Back));
  setPalette(teal);

  title_ = new QLabel(QStringLiteral("だれが あそぶ？"), this);
  title_->setFont(toQFont(layout::TitleFont, layout::TitleFont, scale_));
  title_->setGeometry(layout::pixels(layout::Title, scale_));
  makeButtons();
  showFamily(family_.lastChoice());
}

// Each button of the layout, its caption marking its key as Qt does, "あたらしい こ(N)"; a screen
// reader says the caption and then the key.
void PickerWindow::makeButtons() {
  for (const layout::ButtonRow& row : layout::Buttons) {
    const QString caption = QString::fromUtf8(row.caption);
    const QString key = row.key ? QString(QLatin1Char(row.key)) : QString();
    auto* b = new RingButton(key.isEmpty() ? caption : caption + QStringLiteral("(&") + key + ')',
                             scale_, this);
    b->setAccessibleName(caption);
    if (!key.isEmpty()) b->setAccessibleDescription(QStringLiteral("Alt+") + key);
    b->setAutoDefault(true);
    buttons_.push_back(b);
    switch (row.action) {
      case Action::Play: connect(b, &QPushButton::clicked, this, &PickerWindow::play); break;
      case Action::Add: connect(b, &QPushButton::clicked, this, &PickerWindow::addChild); break;
      case Action::Rename: connect(b, &QPushButton::clicked, this, &PickerWindow::renameChild); break;
      case Action::Remove: connect(b, &QPushButton::clicked, this, &PickerWindow::removeChild); break;
      case Action::Leave: connect(b, &QPushButton::clicked, this, &QDialog::reject); break;
    }
  }
}

std::string PickerWindow::current() const {
  return current_ < players_.size() ? players_[current_].name : std::string();
}

// Tiles for the children as the family has them now, the given one current and focused.
void PickerWindow::showFamily(const std::string& current) {
  // The focus leaves the old tiles as they go, and they tell no one.
  for (PickerTile* t : std::exchange(tiles_, {})) {
    t->onFocus = nullptr;
    t->onArrow = nullptr;
    delete t;
  }
  players_ = family_.players();
  const int children = int(players_.size());
  // A child more may make the picker too large for the screen at its step, one fewer lets it grow.
  if (const Scale fitting = fittingScale(step_, children); fitting.zoom != scale_.zoom) {
    rescale(fitting);
  }
  setFixedSize(scale_.px(layout::clientWidth(children)), scale_.px(layout::clientHeight(children)));
  keepOnScreen();
  QWidget* before = nullptr;
  for (std::size_t i = 0; i < players_.size(); ++i) {
    PickerTile* tile = makeTile(i);
    if (before) setTabOrder(before, tile);
    before = tile;
    tiles_.push_back(tile);
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setGeometry(layout::pixels(layout::button(children, int(i)), scale_));
    setTabOrder(before, buttons_[i]);
    before = buttons_[i];
  }
  makeCurrent(indexOf(players_, current));
  tiles_[current_]->setFocus();
  // Back from a box the keys go to the picker again, also where no window manager gives it back.
  activateWindow();
}

void PickerWindow::rescale(Scale s) {
  scale_ = s;
  setFont(toQFont(layout::TextFont, layout::TextFont, scale_));
  title_->setFont(toQFont(layout::TitleFont, layout::TitleFont, scale_));
  title_->setGeometry(layout::pixels(layout::Title, scale_));
  for (RingButton* b : buttons_) b->setScale(scale_);
}

// A picker grown where it stands moves left and up as far as all of it needs to show.
void PickerWindow::keepOnScreen() { qtview::keepOnScreen(*this); }

// The i-th child's tile: their pet, name and day, the arrows to their neighbours.
PickerTile* PickerWindow::makeTile(std::size_t i) {
  const players::Player& child = players_[i];
  const PetPortrait pet(child.folder);
  const std::optional<std::time_t> last =
      child.lastPlayed ? std::optional<std::time_t>(std::time_t(*child.lastPlayed)) : std::nullopt;
  const QString played = QString::fromStdString(ui::lastPlayedText(last, now_));
  auto* tile = new PickerTile(QString::fromStdString(child.name), played, pet.picture(scale_),
                              scale_, this);
  tile->setAccessibleDescription(QStringLiteral("レベル %1、%2").arg(pet.level()).arg(played));
  tile->setGeometry(layout::pixels(layout::tile(int(i)), scale_));
  tile->onArrow = [this, i](int step) {
    const auto next = std::ptrdiff_t(i) + step;
    if (next >= 0 && std::size_t(next) < tiles_.size()) tiles_[std::size_t(next)]->setFocus();
  };
  tile->onFocus = [this, i] { makeCurrent(i); };
  connect(tile, &QPushButton::clicked, this, [this, i] {
    makeCurrent(i);
    play();
  });
  tile->show();
  return tile;
}

void PickerWindow::makeCurrent(std::size_t index) {
  current_ = index;
  for (std::size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->setCurrent(i == index);
}

void PickerWindow::play() {
  chosen_ = current();
  accept();
}

void PickerWindow::tell(const QString& text, const QString& title) {
  showMessageBox(this, scale_.zoom, text, title);
}

void PickerWindow::addChild() {
  std::string added;
  NameDialog box(QStringLiteral("あたらしい こ"),
                 QStringLiteral("なまえを いれてね（%1もじまで）").arg(int(players::MostNameCharacters)),
                 QString(), scale_,
                 [&](const std::string& name) -> std::optional<std::string> {
                   if (auto refused = family_.add(name)) return refused->japanese;
                   added = name;
                   return std::nullopt;
                 },
                 this);
  showFamily(box.exec() == QDialog::Accepted ? added : current());
}

void PickerWindow::renameChild() {
  const std::string from = current();
  std::vector<std::string> others;
  for (const players::Player& p : players_) {
    if (p.name != from) others.push_back(p.name);
  }
  NameDialog box(QStringLiteral("なまえを かえる"), quoted(from) + QStringLiteral("の あたらしい なまえ"),
                 QString::fromStdString(from), scale_,
                 [&](const std::string& name) -> std::optional<std::string> {
                   if (auto refused = players::refuseName(name, others)) {
                     return refused->japanese;
                   }
                   return std::nullopt;
                 },
                 this);
  std::string to = from;
  if (box.exec() == QDialog::Accepted && box.name() != from &&
      askYesNoBox(this, scale_.zoom,
                  quoted(from) + QStringLiteral("の なまえを ") + quoted(box.name()) +
                      QStringLiteral("に かえますか？"),
                  QStringLiteral("なまえを かえる"))) {
    if (auto refused = family_.rename(from, box.name())) {
      tell(QString::fromStdString(refused->japanese), QStringLiteral("なまえを かえる"));
    } else {
      to = box.name();
    }
  }
  showFamily(to);
}

void PickerWindow::removeChild() {
  const players::Player child = players_[current_];
  // A child who is playing cannot go: told so at once, not asked first.
  if (auto refused = family_.refuseWhilePlaying(child.name)) {
    tell(QString::fromStdString(refused->japanese), QStringLiteral("けす"));
    showFamily(child.name);
    return;
  }
  // Whether the child may go is otherwise the family's to say, after the question.
  if (askYesNoBox(this, scale_.zoom,
                  quoted(child.name) + QStringLiteral("を けしますか？\n") +
                      QStringLiteral("フォルダは ごみばこに うつします。なくなりは しません。"),
                  QStringLiteral("けす"))) {
    if (auto refused = family_.remove(child.name, trashFolder_)) {
      tell(QString::fromStdString(refused->japanese), QStringLiteral("けす"));
    }
  }
  showFamily(family_.find(child.name) ? child.name : family_.lastChoice());
}

}  // namespace picker
