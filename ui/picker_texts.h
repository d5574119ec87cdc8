#pragma once
#include <ctime>
#include <optional>
#include <string>

// The texts of the player picker, in kana only, for children who do not read kanji yet.
namespace ui {

// When a child last played, by the local calendar: "きょう 19:40", "きのう 19:40", "おととい",
// "12がつ 18にち", "2025ねん 12がつ 18にち" for another year, "まだ あそんで いない" for never.
std::string lastPlayedText(std::optional<std::time_t> when, std::time_t now);

}  // namespace ui
