#pragma once
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "qtview/scale.h"

class QLabel;
class QLineEdit;

namespace picker {

// The box in which a child's name is typed, for a new child or a new name. OK hands the text to
// `take`, which does what the name is for; what it refuses says why in the box, which stays open
// with the text as typed.
class NameDialog : public QDialog {
  Q_OBJECT

 public:
  using Take = std::function<std::optional<std::string>(const std::string& name)>;
  NameDialog(const QString& title, const QString& prompt, const QString& name, qtview::Scale s,
             Take take, QWidget* parent);
  std::string name() const;
  // The reason shown for the last name refused; empty before any.
  QString reason() const;

 private:
  void tryName();
  Take take_;
  QLineEdit* text_;
  QLabel* reason_;
};

}  // namespace picker
