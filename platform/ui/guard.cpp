#include "platform/ui/guard.h"

#include <vector>

#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"

namespace vb {
namespace {

int& Depth() {
  static int depth = 0;
  return depth;
}

std::vector<std::function<void()>>& Pending() {
  static std::vector<std::function<void()>> pending;
  return pending;
}

bool Idle() { return Depth() == 0 && !Jobs().Yielding() && !Jobs().Running(); }

// One queued turn at a time runs what is pending.
bool& Posted() {
  static bool posted = false;
  return posted;
}

void PostIdleDeletions() {
  if (Pending().empty() || Posted() || !qApp) return;
  Posted() = true;
  QMetaObject::invokeMethod(qApp, [] {
    Posted() = false;
    RunIdleDeletions();
  }, Qt::QueuedConnection);
}

bool Dispatch(const std::function<void()>& handler);

void Report(const std::string& text) {
  try {
    MsgBox(text, vbCritical);
  } catch (...) {
    // No service to show it: nothing more can be done.
  }
}

}  // namespace

bool Guard(const std::function<void()>& handler) {
  struct Running {
    Running() { ++Depth(); }
    ~Running() {
      if (--Depth() == 0) PostIdleDeletions();
    }
  } running;
  return Dispatch(handler);
}

int HandlersRunning() { return Depth(); }

void DeleteWhenIdle(std::function<void()> deletion) {
  static const bool once = [] {
    // The end of the outermost job may be the moment they become due.
    Jobs().SetAfterJobs([] { PostIdleDeletions(); });
    return true;
  }();
  (void)once;
  Pending().push_back(std::move(deletion));
  PostIdleDeletions();
}

void RunIdleDeletions() {
  // A deletion may unload (and put off) more.
  while (Idle() && !Pending().empty()) {
    auto due = std::move(Pending());
    Pending().clear();
    for (auto& d : due) d();
  }
}

namespace {

bool Dispatch(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const RuntimeError& e) {
    Report("Erreur d'exécution " + std::to_string(e.number()) + " :\n" + e.description());
  } catch (const std::exception& e) {
    Report(std::string("Erreur inattendue :\n") + e.what());
  } catch (...) {
    Report("Erreur inattendue.");
  }
  return false;
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  // Not a handler of the program: the deletions put off until the outermost
  // turn run from here.
  Dispatch([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace vb
