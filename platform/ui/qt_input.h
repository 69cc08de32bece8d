// The run time's codes of Qt's mouse buttons, modifiers and keys, shared by
// the controls and the windows.
#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace vb {

int ShiftOf(Qt::KeyboardModifiers modifiers);
int ButtonOf(Qt::MouseButton button);
int ButtonsOf(Qt::MouseButtons buttons);
// The key code of KeyDown/KeyUp (0 when the key has none).
int KeyCodeOf(const QKeyEvent* event);
// The character code that KeyPress receives (0 when the key types none).
int KeyAsciiOf(const QKeyEvent* event);

}  // namespace vb
