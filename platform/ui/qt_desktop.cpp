#include "platform/ui/qt_desktop.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/cp1252.h"
#include "platform/files.h"

namespace vb {

bool QtDesktopService::OpenFile(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(OsPath(path).string())));
}

}  // namespace vb
