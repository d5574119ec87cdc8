#pragma once
#include <QPixmap>
#include <QPushButton>
#include <functional>

#include "qtview/scale.h"

namespace picker {

// One child in the player picker: the pet in the play area's frame, the name in a white box and
// the day last played. A button, so that Enter and Space play the child it shows and a screen
// reader reads the child's name; the arrow keys go to the tile before or after it.
class PickerTile : public QPushButton {
  Q_OBJECT

 public:
  PickerTile(const QString& name, const QString& played, QPixmap portrait, qtview::Scale s,
             QWidget* parent);
  // The child whom the buttons of the picker act on wears the light yellow of the game's boxes.
  void setCurrent(bool current);
  bool current() const { return current_; }
  // Told of an arrow key: -1 for the tile before, +1 for the one after.
  std::function<void(int)> onArrow;
  // Told when the tile takes the keyboard's focus.
  std::function<void()> onFocus;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  QString name_;
  QString played_;
  QPixmap portrait_;
  qtview::Scale scale_;
  bool current_ = false;
};

}  // namespace picker
