#include "ui/exit.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "core/save_file.h"
#include "core/text_file.h"
#include "display/problem_display.h"
#include "display/timers.h"
#include "sound/music.h"

namespace ui {

namespace {

enum SaveFailureChoice : std::size_t { TryAgain, EndWithoutSaving, BackToTheGame };

const std::vector<std::string> saveFailureButtons{"もう一度", "保存しないで終了", "ゲームに戻る"};

// The exit answered No: the phrase stops and the game goes on.
void refuseExit(core::Game& g) {
  display::stopPhraseTimers(g);
  display::clearDrillDisplay(g);
  g.drill.phraseCorrect = 0;
  g.pet.obese = 0;
  g.drill.dStress = 0;
}

std::size_t askAfterFailedSave(core::Game& g, int error) {
  const std::string text = "ペットのデータを保存できませんでした。\n\n"
                           "ファイル: " + g.iniPath + "\n"
                           "理由: " + saveFailureReason(error) + "\n\n"
                           "「もう一度」: もう一度保存します。\n"
                           "「保存しないで終了」: 前に保存したところまでのデータで終わります。\n"
                           "「ゲームに戻る」: 終わらずに遊びを続けます。";
  return g.platform.askChoice(text, "保存できません", saveFailureButtons);
}

// A bottle that no longer shows was drunk: it is not carried into the next run.
void forgetDrunkBottles(core::Game& g) {
  const auto& f = g.Form1;
  if (!f.Image9[1].visible) g.pet.drinkA = 0;
  if (!f.Image9[2].visible) g.pet.drinkB = 0;
  if (!f.Image9[3].visible) g.pet.drinkC = 0;
}

// Never ends on a failed save unless the player chooses to: the pet would be lost.
void saveAndEnd(core::Game& g) {
  bool refused = false;
  for (;;) {
    const int error = core::writeSaveFile(g);
    if (error == 0) break;
    // The game waits behind the box in the state a refused exit leaves, whatever is chosen.
    if (!refused) refuseExit(g);
    refused = true;
    const std::size_t choice = askAfterFailedSave(g, error);
    if (choice == EndWithoutSaving) break;
    if (choice != TryAgain) return;
  }
  g.platform.endProgram();
}

}  // namespace

std::string saveFailureReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "このファイルか、それが入っているフォルダーに書き込む許可がありません。";
    case EROFS:
      return "書き込みのできない（読み取り専用の）ディスクにあります。";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "ディスクの空きが足りません。";
    case EISDIR:
      return "同じ名前のフォルダーがあって、ファイルを置けません。";
    case ENOENT:
    case ENOTDIR:
      return "保存先のフォルダーが見つかりません。";
    case ELOOP:
      return "ファイルへのリンクがたどれません。";
    case core::NotPlainFile:
      return "同じ名前の、ふつうのファイルではないもの（装置やパイプなど）があって、書き込みません。";
    case core::FileTooLarge:
      return "同じ名前のファイルが大きすぎて、ペットのデータのファイルではないようです。";
    default:
      return std::string("ディスクへの書き込みに失敗しました（") + std::strerror(error) + "）。";
  }
}

void Command9_Click(core::Game& g) {
  sound::stopMusic(g);
  if (g.platform.askYesNo("終了しますか？", "終了の確認") == core::Platform::Answer::Yes) {
    forgetDrunkBottles(g);
    saveAndEnd(g);
    return;
  }
  refuseExit(g);
}

int saveAtSessionEnd(core::Game& g) {
  forgetDrunkBottles(g);
  return core::writeSaveFile(g);
}

}  // namespace ui
