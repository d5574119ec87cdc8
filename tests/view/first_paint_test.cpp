// The sound starts once the main window's first pixels are on the screen, and what the game
// played before then is played when it starts, in its order: a click at once still clicks, and a
// Start at once still opens and plays its tune from the start.
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/first_paint.h"
#include "audio/audio_port.h"
#include "core/media_control.h"
#include "test_process.h"

namespace {

using core::MediaCommand;

struct PaintedWindow : QWidget {
  int paints = 0;
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// An output that writes down each command, with the paints the window had had when it started.
struct Recording : audio::AudioOutput {
  Recording(std::vector<std::string>& log, const PaintedWindow& window) : log_(log) {
    log_.push_back("started after " + std::to_string(window.paints) + " paints");
  }
  void command(const core::MediaControl& control, MediaCommand command) override {
    log_.push_back(control.name + " " + core::commandWord(command));
  }
  std::vector<std::string>& log_;
};

TEST(SoundAfterFirstPaint, StartsOnceTheWindowIsPaintedWithWhatWasPlayedBefore) {
  view_tests::application();
  PaintedWindow window;
  window.resize(200, 100);
  audio::AudioPort port;
  std::vector<std::string> log;
  const app::AfterFirstPaint later(window, [&] {
    port.start(std::make_unique<Recording>(log, window));
  });
  const core::MediaControl click{"MMControl2", core::MediaDevice::WaveAudio, "/click.wav"};
  const core::MediaControl music{"MMControl1", core::MediaDevice::Sequencer, "/tune.Mid"};
  // Pressed at once: the click of "+", then Start's tune.
  for (const MediaCommand c : {MediaCommand::Open, MediaCommand::Play}) port.command(click, c);
  for (const MediaCommand c : {MediaCommand::Open, MediaCommand::Play}) port.command(music, c);
  QApplication::processEvents();
  EXPECT_FALSE(port.started()) << "the sound started before the window was shown";
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return port.started(); }, 5000)) << "the sound never started";
  port.command(music, MediaCommand::Stop);
  const std::vector<std::string> expected{
      "started after 1 paints", "MMControl2 open", "MMControl2 play", "MMControl1 open",
      "MMControl1 play",        "MMControl1 stop"};
  EXPECT_EQ(log, expected);
}

}  // namespace
