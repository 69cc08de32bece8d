// What the browser engine needs before the application object is made: the
// shared OpenGL contexts, and Chromium's sandbox turned off only when the
// program runs as root (where Chromium cannot start sandboxed).
#pragma once

namespace vb {

// Called before the QApplication is made. `sansGpu` for the test programs,
// which run on the offscreen platform.
void PrepareWebEngine(bool sansGpu);

}  // namespace vb
