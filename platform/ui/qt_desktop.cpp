#include "platform/ui/qt_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include "platform/files.h"

namespace vb {

bool QtDesktopService::OpenFile(const std::string& path) {
  if (!FileExists(path)) return false;
  // The desktop's opener tells at once, by its exit code, that it has no
  // program for the type; where it stays with the program it started, the
  // file is open. (Qt's own opener only says that the opener started.)
  auto* opener = new QProcess;
  opener->setProgram(QStringLiteral("xdg-open"));
  opener->setArguments({QString::fromStdString(OsPath(path).string())});
  opener->setStandardInputFile(QProcess::nullDevice());
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  opener->start();
  if (!opener->waitForStarted(3000)) {
    delete opener;
    return false;
  }
  QDeadlineTimer limite(2000);
  while (opener->state() != QProcess::NotRunning && !limite.hasExpired()) {
    opener->waitForFinished(50);
    // Windows redraw meanwhile; what the user types waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  if (opener->state() != QProcess::NotRunning) {
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    return true;
  }
  const bool ouvert = opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
  delete opener;
  return ouvert;
}

}  // namespace vb
