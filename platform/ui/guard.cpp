#include "platform/ui/guard.h"

#include "platform/messages.h"
#include "platform/runtime.h"

namespace vb {
namespace {

void Report(const std::string& text) {
  try {
    MsgBox(text, vbCritical);
  } catch (...) {
    // No service to show it: nothing more can be done.
  }
}

}  // namespace

bool Guard(const std::function<void()>& handler) {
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

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  Guard([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace vb
