#pragma once
#include <QString>
#include <cstddef>
#include <vector>

class QAbstractButton;
class QMessageBox;
class QWidget;

// The game's modal boxes, over whichever of its windows they belong to, drawn at that window's
// zoom: their text and buttons in the window's font, the icon as many times larger with its
// pixels kept sharp, as the game's pictures.
namespace qtview {

// The window a box may open over: the one given while it shows, else none. A hidden window (one
// the game has discarded and that waits for its deletion among them) would hold the box out of
// sight, and take it along when it goes.
QWidget* shownOrNone(QWidget* over);

// Shows a box made with new, modally over its parent, and deletes it after. The index in
// `buttons` of the one the player pressed; buttons.size() when none was, or when the box went
// with its parent while it was open.
std::size_t runModal(QMessageBox* box, double zoom, const std::vector<QAbstractButton*>& buttons);
// Yes and No, Yes the default, and the question icon: whether Yes was chosen.
bool askYesNoBox(QWidget* over, double zoom, const QString& text, const QString& title);
// A text with an OK button.
void showMessageBox(QWidget* over, double zoom, const QString& text, const QString& title);

}  // namespace qtview
