// Centring a child window in the main window's client area.
#pragma once

#include <algorithm>

#include "platform/ui/form.h"

namespace vb {

// Centres `f` in the MDI frame's client area, never past its top-left corner.
// A child not shown yet has no inner size of its own: its outer size counts.
inline void Centrer_DansCadre(Form& f) {
  if (MDIForm* cadre = TheMDIFrame())
    f.Move(std::max(0.0, cadre->ScaleWidth() / 2 - f.Width() / 2),
           std::max(0.0, cadre->ScaleHeight() / 2 - f.Height() / 2));
}

}  // namespace vb
