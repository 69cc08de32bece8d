/*
 * Runs outside programs while keeping the event loop alive, and holds the replaceable service that
 * opens files on the desktop. A do-nothing service stands in whenever none is installed.
 */
#include "platform/programs.h"

#include <QProcess>
#include <QStringList>

#include "platform/cp1252.h"
#include "platform/jobs.h"

namespace vb {

namespace {

class AucunBureau : public DesktopService {
 public:
  bool OpenFile(const std::string&) override { return false; }
};

AucunBureau g_aucun;
DesktopService* g_bureau = &g_aucun;

}  // namespace

bool RunAndWait(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                int* exitCode) {
  QProcess process;
  QStringList args;
  for (const std::string& a : arguments) args << Q(a);
  process.setWorkingDirectory(Q(folder));
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  process.start(Q(program), args);
  if (!process.waitForStarted(-1)) return false;
  while (!process.waitForFinished(50)) {
    // waitForFinished also returns false for a process that has already ended, which can happen
    // during DoEvents; without this test the loop would never stop.
    if (process.state() == QProcess::NotRunning) break;
    DoEvents();
  }
  // A program that crashed has no exit code of its own and reports -1.
  if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return true;
}

DesktopService& Desktop() { return *g_bureau; }

DesktopService* SetDesktopService(DesktopService* service) {
  DesktopService* avant = g_bureau;
  // The pointer is never null, so Desktop() can dereference it unchecked.
  g_bureau = service ? service : &g_aucun;
  return avant;
}

}  // namespace vb
