// The view binary's own main: every test runs under the time limit and ends settled, whether it
// runs alone or with all the others in one process.
#include "test_process.h"

#include <QDialog>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "qtview/look.h"

namespace view_tests {

QApplication& application() {
  if (!qApp) {
    static int argc = 1;
    static char name[] = "morupo_view_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    qtview::installFontSubstitutions();
  }
  return *qApp;
}

namespace {

// A test that ends the program (the view's end, as a confirmed exit has it) asks the application
// to quit while no loop of the application's own runs. Qt keeps the request, and every event loop
// after it, a modal box's too, returns at once. The application's own loop, run once, takes it
// back.
void takeBackAnEnd() {
  QEventLoop probe;
  QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
  if (probe.exec() != -1) return;  // the loop ran: nothing to take back
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QApplication::exec();
}

}  // namespace

void settle() {
  if (!qApp) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  takeBackAnEnd();
}

void endAnOverlongWait(const char* test) {
  ADD_FAILURE() << test << " ran past its time limit of " << TestTimeLimit.count()
                << " s: the boxes and popups it left open are closed";
  // Innermost first: each close lets the event loop of the one below return in turn.
  for (int i = 0; i < 20; ++i) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->done(QDialog::Rejected);
      } else {
        modal->close();
      }
    } else {
      break;
    }
  }
}

namespace {

// A thread that watches the test under way. Past the time limit it has the GUI thread fail the
// test and close what it waits on; if the test is still under way a while after that (a loop
// that never returns to any event loop), it ends the process, which fails it just as surely.
class Watchdog {
 public:
  static constexpr std::chrono::seconds Grace{10};

  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void arm(std::string test) {
    {
      std::lock_guard lock(mutex_);
      test_ = std::move(test);
      deadline_ = std::chrono::steady_clock::now() + TestTimeLimit;
      ++generation_;
    }
    changed_.notify_all();
  }
  void disarm() {
    {
      std::lock_guard lock(mutex_);
      deadline_.reset();
      ++generation_;
    }
    changed_.notify_all();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      if (!deadline_) {
        changed_.wait(lock);
        continue;
      }
      const unsigned generation = generation_;
      const auto moved = [&] { return quit_ || generation_ != generation; };
      if (changed_.wait_until(lock, *deadline_, moved)) continue;
      if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [test = test_] { endAnOverlongWait(test.c_str()); }, Qt::QueuedConnection);
      }
      if (changed_.wait_for(lock, Grace, moved)) continue;
      std::fprintf(
          stderr,
          "%s ran %lld s past its time limit of %lld s and never returned: the test process ends\n",
          test_.c_str(), static_cast<long long>(Grace.count()),
          static_cast<long long>(TestTimeLimit.count()));
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool quit_ = false;
  std::string test_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  unsigned generation_ = 0;
  std::thread thread_;  // last: it starts once the rest is made
};

class EachTestAlone : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    watchdog_.arm(std::string(test.test_suite_name()) + "." + test.name());
  }
  // After the fixture is gone: what it deleted later goes now, within the time limit still.
  void OnTestEnd(const ::testing::TestInfo&) override {
    settle();
    watchdog_.disarm();
  }
  Watchdog watchdog_;
};

}  // namespace
}  // namespace view_tests

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new view_tests::EachTestAlone);
  return RUN_ALL_TESTS();
}
