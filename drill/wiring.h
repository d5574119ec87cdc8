#pragma once

namespace core {
struct Game;
}

namespace drill {

// Connects the care buttons, Start, the answer check, the new-problem action and the phrase clock
// to their handlers. The buttons' mouse-down click sound stays as the main window wired it.
void WireDrill(core::Game& g);

}  // namespace drill
