#pragma once
#include <QDialog>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "players/family.h"
#include "qtview/scale.h"

class QLabel;

namespace qtview {
class RingButton;
}

namespace picker {

class PickerTile;

// The window that asks which child plays, before the main window opens: a tile for each child of
// the family, the one chosen last in front, and buttons to play, to add a child, to rename one
// and to move one to the trash. Enter plays, Escape leaves without playing.
class PickerWindow : public QDialog {
  Q_OBJECT

 public:
  // `trashFolder` receives the folders of removed children; `zoom` is the step the child chosen
  // last left in their save, 0 for none; `now` dates the days last played.
  PickerWindow(players::Family& family, std::string trashFolder, int zoom, std::time_t now,
               QWidget* parent = nullptr);
  // The child chosen to play once the window has closed; nothing when it was left.
  const std::optional<std::string>& chosen() const { return chosen_; }
  const qtview::Scale& scale() const { return scale_; }
  // The name of the child the buttons act on.
  std::string current() const;

 private:
  void makeButtons();
  void showFamily(const std::string& current);
  PickerTile* makeTile(std::size_t index);
  void makeCurrent(std::size_t index);
  // Draws the picker at another step of the zoom.
  void rescale(qtview::Scale s);
  void keepOnScreen();
  void play();
  void addChild();
  void renameChild();
  void removeChild();
  void tell(const QString& text, const QString& title);

  players::Family& family_;
  std::string trashFolder_;
  std::time_t now_;
  int step_;  // the step asked for; the picker takes the largest up to it that fits the screen
  qtview::Scale scale_;
  QLabel* title_ = nullptr;
  std::vector<players::Player> players_;
  std::vector<PickerTile*> tiles_;
  std::size_t current_ = 0;
  std::vector<qtview::RingButton*> buttons_;
  std::optional<std::string> chosen_;
};

}  // namespace picker
