#pragma once
#include <string>

#include "form/controls.h"

namespace core {
struct Game;
struct MainWindow;
}  // namespace core

// What a screen reader and the hover hints are told of both windows beyond what they show: the
// names of the drawn controls, their hints, and the texts that follow the game. The names are set
// once, as the windows are wired; the texts are made only when a screen reader asks for them.
namespace ui {

// Names and hints of the controls of both windows, and which drawn controls a screen reader sees.
void nameMainWindow(core::MainWindow& f);
void nameSettingsWindow(core::Game& g);

// The problem on display in words, "7 たす 8"; empty while none shows.
std::string spokenProblem(const core::MainWindow& f);
// The pet's growth level, life and stress as numbers.
std::string spokenPetState(const core::Game& g);
// Whether an eye is open or closed, from its caption.
std::string spokenEye(const form::Label& eye);
// Whether the MUSIC switch has the sound on.
std::string spokenSound(const core::Game& g);
// What is said when a phrase ends: that it ended, and the pet as it now stands.
std::string phraseEndNews(const core::Game& g);
// What is said at once of a remark of the game (core::Remark), as the game now stands.
std::string remarkWords(const core::Game& g, int remark);

}  // namespace ui
