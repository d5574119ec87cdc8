// The game played at random through its forms for as long as asked: clicks on every control and
// anywhere in both windows, keys, answers right and wrong, every timer fired in random order, the
// settings window opened, changed and closed, the fortune board, deaths, rebirths, and exits whose
// save starts the next run. After every event the invariants must hold, and right after every run
// of the status rules every status value must be in range. The build adds the address and
// undefined-behaviour checks.
// Usage: morupo_soak [SECONDS] [SEED]   (3 s and a random seed by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/invariants.h"
#include "support/started_game.h"

namespace {

struct Counts {
  long events = 0;
  long statusRuns = 0;
  long deaths = 0;
  long rebirths = 0;
  long boards = 0;
  long settingsTaken = 0;
  long savedExits = 0;
};

Counts counts;
const char* currentEvent = "start-up";
unsigned seed = 0;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "soak: %s, in event %ld (%s), seed %u\n", what.c_str(), counts.events,
               currentEvent, seed);
  std::exit(1);
}

}  // namespace

// The link sends every call of the status rules here (--wrap), so that their result is checked
// the moment they are done.
extern "C" void __real__ZN5rules16ApplyStatusRulesERN4core4GameE(core::Game& g);
extern "C" void __wrap__ZN5rules16ApplyStatusRulesERN4core4GameE(core::Game& g) {
  const bool wasDead = g.pet.dead == 1;
  __real__ZN5rules16ApplyStatusRulesERN4core4GameE(g);
  ++counts.statusRuns;
  if (!wasDead && g.pet.dead == 1) ++counts.deaths;
  if (const std::string broken = testing_support::brokenStatusRange(g); !broken.empty()) {
    fail("after the status rules: " + broken);
  }
}

namespace {

using Draw = std::mt19937;

int upTo(Draw& d, int n) { return std::uniform_int_distribution<int>(0, n - 1)(d); }

template <class T>
T* pick(const std::vector<T*>& v, Draw& d) {
  return v.empty() ? nullptr : v[static_cast<std::size_t>(upTo(d, static_cast<int>(v.size())))];
}

void click(form::Form& f, form::Point p) {
  f.pointerPress(p, form::MouseButton::Left);
  f.pointerRelease(p, form::MouseButton::Left);
}

// The controls a player can aim at, with the offset of their container in the window.
struct Target {
  form::Control* control;
  form::Point offset;
};

std::vector<Target> targetsOf(form::Container& c, form::Point offset) {
  std::vector<Target> out;
  for (form::LightControl* l : c.lights) out.push_back({l, offset});
  for (form::Control* w : c.windowed) {
    out.push_back({w, offset});
    if (auto* box = dynamic_cast<form::PictureBox*>(w)) {
      const int inset = box->border ? form::PictureBoxBorderTwips : 0;
      for (const Target& t : targetsOf(*box, {offset.x + box->left + inset, offset.y + box->top + inset})) {
        out.push_back(t);
      }
    }
  }
  return out;
}

// A click where the player aims at a control: buttons and boxes by themselves, labels and images
// through the hit test at their centre, as the pointer finds them.
void clickTarget(form::Form& f, const Target& t) {
  form::Control& c = *t.control;
  if (!c.visible) return;
  if (dynamic_cast<form::LightControl*>(&c)) {
    click(f, {t.offset.x + c.left + c.width / 2, t.offset.y + c.top + c.height / 2});
  } else if (!dynamic_cast<form::PictureBox*>(&c)) {
    f.pressControl(c, form::MouseButton::Left);
    f.releaseControl(c, form::MouseButton::Left, true);
  }
}

std::string randomText(Draw& d) {
  static const char* pieces[] = {"0", "7", "12", "-", "+", ".", " ", "\t", "5.5", "2.5", "99999",
                                 "abc", "１", "\xFF", "-32768.5", "1e9", ""};
  std::string s;
  for (int i = upTo(d, 4); i >= 0; --i) s += pieces[upTo(d, std::size(pieces))];
  return s;
}

class Soak {
 public:
  explicit Soak(Draw& d) : draw_(d), game_(std::make_unique<playing::StartedGame>()) {}

  void step() {
    switch (upTo(draw_, 10)) {
      case 0: return run("click a control", [&] { clickTarget(f(), *pickTarget(mainTargets())); });
      case 1: return run("click anywhere", [&] { click(f(), {upTo(draw_, f().clientWidth), upTo(draw_, f().clientHeight)}); });
      case 2: return run("key", [&] { f().pressKey(randomKey()); });
      case 3: return run("answer", [&] { answer(); });
      case 4: return run("timers", [&] { fireTimers(); });
      case 5: return run("pointer move", [&] { f().pointerMove({upTo(draw_, f().clientWidth), upTo(draw_, f().clientHeight)}); });
      case 6: return run("settings window", [&] { useSettings(); });
      case 7: return run("exit", [&] { quit(); });
      default: return run("timers", [&] { fireTimers(); });
    }
  }

 private:
  core::Game& g() { return game_->g(); }
  core::MainWindow& f() { return game_->f(); }

  template <class Action>
  void run(const char* what, Action action) {
    currentEvent = what;
    const bool dead = g().pet.dead == 1;
    const bool board = g().Form1.Command11.visible;
    action();
    ++counts.events;
    if (game_->platform.ended) return nextRun();
    if (dead && g().pet.dead == 0) ++counts.rebirths;
    if (!board && g().Form1.Command11.visible) ++counts.boards;
    if (std::string broken = testing_support::brokenInvariant(g()); !broken.empty()) fail(broken);
    if (g().pet.dead == 1 && g().pet.life > 0) fail("a dead pet with life " + std::to_string(g().pet.life));
  }

  std::vector<Target> mainTargets() { return targetsOf(f(), {0, 0}); }
  const Target* pickTarget(const std::vector<Target>& ts) {
    static thread_local Target t;
    t = ts[static_cast<std::size_t>(upTo(draw_, static_cast<int>(ts.size())))];
    return &t;
  }

  char32_t randomKey() {
    static const char32_t keys[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
                                    form::KeyEnter, form::KeySpace, 'a', '-', '.', 8, 0x3042};
    return keys[upTo(draw_, std::size(keys))];
  }

  void answer() {
    const auto& fm = f();
    const bool problem = !fm.suji1.caption.empty() && !fm.suji2.caption.empty() && !fm.Label1.caption.empty();
    if (problem && upTo(draw_, 3) != 0) {
      playing::answerRight(g());
    } else {
      playing::answer(g(), randomText(draw_));
    }
  }

  void fireTimers() {
    std::vector<form::Timer*> timers = f().timers;
    for (int i = upTo(draw_, 30); i >= 0; --i) {
      form::Timer* t = pick(timers, draw_);
      if (t && t->enabled) t->fire();
      if (game_->platform.ended) return;
    }
  }

  void useSettings() {
    auto& w = g().Form2;
    if (!w.visible) return clickTarget(f(), {&f().Image8, {0, 0}});
    const int what = upTo(draw_, 4);
    if (what == 0) return w.discard();
    std::vector<Target> ts = targetsOf(w, {0, 0});
    const Target& t = *pickTarget(ts);
    if (auto* box = dynamic_cast<form::TextBox*>(t.control); box && what == 1) {
      box->text = randomText(draw_);
      return;
    }
    const auto before = g().settings.levelB;
    clickTarget(w, t);
    if (!w.visible || g().settings.levelB != before) ++counts.settingsTaken;
  }

  void quit() {
    game_->platform.answers = {upTo(draw_, 20) == 0 ? core::Platform::Answer::Yes : core::Platform::Answer::No};
    clickTarget(f(), {&f().Command9, {0, 0}});
  }

  // The player starts the game again from what the exit saved.
  void nextRun() {
    ++counts.savedExits;
    const std::string saved = testing_support::readFile(game_->ini);
    game_.reset();
    game_ = std::make_unique<playing::StartedGame>(saved);
  }

  Draw& draw_;
  std::unique_ptr<playing::StartedGame> game_;
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
  Draw draw(seed);
  Soak soak(draw);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    for (int i = 0; i < 1000; ++i) soak.step();
  }
  std::printf("soak: seed %u, %ld events, %ld runs of the status rules, %ld deaths, %ld rebirths, "
              "%ld fortune boards, %ld settings taken, %ld saved exits\n",
              seed, counts.events, counts.statusRuns, counts.deaths, counts.rebirths, counts.boards,
              counts.settingsTaken, counts.savedExits);
  return 0;
}
