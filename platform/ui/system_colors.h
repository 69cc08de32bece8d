// The run time's system colours, as RGB longs (red in the low byte).
#pragma once

#include <cstdint>

namespace vb {

// 5 the window background, 13 the highlight of selected items; any other
// index the face of windows.
int32_t SystemColor(int index);

}  // namespace vb
