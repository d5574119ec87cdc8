// The media files as the game's sound layer plays them: SDL_mixer with FluidSynth, on SDL's
// silent output driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the tunes and the click sample against bounds on length and loudness. The fixture opens
// one mixer for the whole suite, and the tests load the files through it. A tune's length comes
// instead from a small parser that reads the raw bytes and needs no mixer.
const std::string Media = std::string(MORUPO_ASSETS_DIR) + "/media/";

// The playing time of a standard MIDI file: its longest track, through its tempo changes.
double midiSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
  // MIDI numbers are big-endian. The checked at() makes a truncated file throw instead of reading
  // past the end.
  const auto u16 = [&](std::size_t i) { return (b.at(i) << 8) | b.at(i + 1); };
  const auto u32 = [&](std::size_t i) { return (u16(i) << 16) | u16(i + 2); };
  const double division = u16(12);
  double longest = 0;
  // The first track chunk follows the 14-byte header; each step skips an 8-byte chunk head plus
  // its stated length.
  for (std::size_t chunk = 14; chunk + 8 <= b.size(); chunk += 8 + u32(chunk + 4)) {
    if (std::string(b.begin() + chunk, b.begin() + chunk + 4) != "MTrk") continue;
    const std::size_t end = chunk + 8 + u32(chunk + 4);
    double seconds = 0, secondsPerTick = 0.5 / division;  // 120 beats a minute until told
    unsigned char status = 0;
    for (std::size_t i = chunk + 8; i < end;) {
      // Seven bits a byte, high bit set while more follow: 0x81 0x48 gives 1 * 128 + 72 = 200
      // ticks.
      std::uint32_t delta = 0;
      do delta = (delta << 7) | (b.at(i) & 0x7F);
      while (b.at(i++) & 0x80);
      seconds += delta * secondsPerTick;
      // A byte below 0x80 here is already data: the event reuses the previous status, so nothing
      // is consumed.
      if (b.at(i) & 0x80) status = b.at(i++);
      if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        const unsigned char type = status == 0xFF ? b.at(i++) : 0;
        std::uint32_t length = 0;
        do length = (length << 7) | (b.at(i) & 0x7F);
        while (b.at(i++) & 0x80);
        // Three bytes of microseconds per quarter note: 0x07A120 is 500000, or 0.5 s.
        if (type == 0x51) secondsPerTick = ((b.at(i) << 16) | u16(i + 1)) / 1e6 / division;
        i += length;
        status = 0;
      } else {
        // Program change and channel pressure carry one data byte, other channel messages two.
        i += (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      }
    }
    longest = std::max(longest, seconds);
  }
  return longest;
}

class MediaFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver name must be in the environment before this call, which picks the driver.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MID);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_SetSoundFonts("/usr/share/sounds/sf2/TimGM6mb.sf2");
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

TEST_F(MediaFiles, TheTunesLoadAndLastAsLongAsAPhraseAndAShortLament) {
  struct Tune {
    const char* file;
    double minSeconds;
    double maxSeconds;
  };
  for (const Tune& t : {Tune{"moru.Mid", 25, 35}, Tune{"death.Mid", 5, 20}}) {
    Mix_Music* music = Mix_LoadMUS((Media + t.file).c_str());
    ASSERT_NE(music, nullptr) << t.file << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MID) << t.file;
    const double seconds = midiSeconds(Media + t.file);
    EXPECT_GE(seconds, t.minSeconds) << t.file;
    EXPECT_LE(seconds, t.maxSeconds) << t.file;
    EXPECT_EQ(Mix_PlayMusic(music, 0), 0) << t.file << ": " << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
}

TEST_F(MediaFiles, TheClickIsShortAndStartsAtOnce) {
  Mix_Chunk* click = Mix_LoadWAV((Media + "sw.wav").c_str());
  ASSERT_NE(click, nullptr) << Mix_GetError();
  // Converted to the output format: 16-bit stereo at 44100 Hz, 4 bytes a frame.
  const double seconds = click->alen / (44100.0 * 4);
  // At 176400 bytes a second, the bounds are 882 and 17640 bytes.
  EXPECT_GT(seconds, 0.005);
  EXPECT_LT(seconds, 0.1);
  const auto* samples = reinterpret_cast<const Sint16*>(click->abuf);
  int loudest = 0;
  // The first 8 stereo frames, about 0.2 ms; widening to int lets abs take -32768.
  for (int i = 0; i < 8 * 2; ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
  EXPECT_GT(loudest, 1000) << "no silence before the click";
  Mix_FreeChunk(click);
}

}  // namespace
