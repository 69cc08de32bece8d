// Outside programs and the desktop's opener: a program started with its
// arguments (never through a shell) and waited for, and a file opened in the
// program the desktop gives its type, through one replaceable service.
#pragma once

#include <string>
#include <vector>

namespace vb {

// Starts `program` (looked for on the PATH) with `arguments`, each passed as
// it is, in the working folder `folder`, and waits for its end, handing
// control to the event loop (DoEvents) about every 50 ms. False when it
// cannot be started; its exit code otherwise goes to `exitCode`.
bool RunAndWait(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                int* exitCode = nullptr);

class DesktopService {
 public:
  virtual ~DesktopService() = default;
  // Opens a file in the program the desktop gives its type (a text file in
  // the text editor); false when it cannot be opened.
  virtual bool OpenFile(const std::string& path) = 0;
};

// The service in use. Until a program installs the desktop's own
// (platform/ui/qt_desktop.h), no file opens and OpenFile gives false.
DesktopService& Desktop();
// Installs a service (nullptr: none again) and returns the one it replaces.
// The caller keeps ownership.
DesktopService* SetDesktopService(DesktopService* service);

}  // namespace vb
