#pragma once
#include <QString>

#include "form/controls.h"

// The words the hover hints and a screen reader give a control, from its caption and its access.
namespace qtview {

// "Alt+1"; empty for a control without a key.
QString keyName(const form::Control& c);
// The hover hint: the control's hint, then its key on a line of its own; the hint is left out
// where a label of the window shows it already. Empty where there is nothing to show.
QString hoverHint(const form::Control& c);
// The name: the one that follows the game, else the one given, else the caption.
QString spokenName(const form::Control& c);
// The description: the one that follows the game, else the hint, then the key on its own line.
QString spokenDescription(const form::Control& c);

}  // namespace qtview
