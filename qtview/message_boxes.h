#pragma once
#include <QString>

class QMessageBox;
class QWidget;

// The game's modal boxes, over whichever of its windows they belong to, drawn at that window's
// zoom: their text and buttons in the window's font, the icon as many times larger with its
// pixels kept sharp, as the game's pictures.
namespace qtview {

void showModalAt(QMessageBox& box, double zoom);
// Yes and No, Yes the default, and the question icon: whether Yes was chosen.
bool askYesNoBox(QWidget* over, double zoom, const QString& text, const QString& title);
// A text with an OK button.
void showMessageBox(QWidget* over, double zoom, const QString& text, const QString& title);

}  // namespace qtview
