// The desktop's opener (xdg-open) as the program's desktop service.
#pragma once

#include "platform/programs.h"

namespace vb {

class QtDesktopService : public DesktopService {
 public:
  bool OpenFile(const std::string& path) override;
};

}  // namespace vb
