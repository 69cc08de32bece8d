/*
 * Sets process-wide state for Qt WebEngine, keeping sandbox and Chromium settings already present
 * in the environment.
 */
#include "platform/web_engine_setup.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QByteArray>

namespace vb {

void PrepareWebEngine(bool sansGpu) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (sansGpu) {
    QByteArray options = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!options.contains("--disable-gpu")) {
      // Flags are separated by blanks, so an existing "--x" becomes "--x --disable-gpu".
      if (!options.isEmpty()) options += ' ';
      options += "--disable-gpu";
      qputenv("QTWEBENGINE_CHROMIUM_FLAGS", options);
    }
  }
}

}  // namespace vb
