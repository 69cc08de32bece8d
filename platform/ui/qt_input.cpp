/*
 * Translates Qt's mouse and keyboard events into the run time's numbers. A key press has two
 * separate translations: KeyCodeOf names the key whatever character it types, while KeyAsciiOf
 * gives the character typed. The functions keep no state, and 0 stands for nothing to report in
 * each of them.
 */
#include "platform/ui/qt_input.h"

#include <QKeyEvent>

#include "platform/cp1252.h"
#include "platform/strings.h"
#include "platform/ui/control.h"

namespace vb {

int ShiftOf(Qt::KeyboardModifiers m) {
  int shift = 0;
  if (m & Qt::ShiftModifier) shift |= vbShiftMask;
  if (m & Qt::ControlModifier) shift |= vbCtrlMask;
  if (m & Qt::AltModifier) shift |= vbAltMask;
  return shift;
}

int ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
  }
}

int ButtonsOf(Qt::MouseButtons b) {
  int out = 0;
  if (b & Qt::LeftButton) out |= vbLeftButton;
  if (b & Qt::RightButton) out |= vbRightButton;
  if (b & Qt::MiddleButton) out |= vbMiddleButton;
  return out;
}

int KeyCodeOf(const QKeyEvent* e) {
  int k = e->key();
  // Letters and digits map by their distance from the first of their range: Key_C gives 'A' + 2 =
  // 67, with or without Shift.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Qt reports Shift+Tab as Key_Backtab, so both must give the Tab code.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    default: break;
  }
  // Other printable ASCII keys stand for themselves: a semicolon gives 59.
  if (k >= 0x20 && k < 0x7F) return UCaseChar(static_cast<char>(k)) & 0xFF;
  return 0;
}

int KeyAsciiOf(const QKeyEvent* e) {
  // These keys are decided before the text is looked at, so Return and the keypad's Enter both
  // give 13.
  switch (e->key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  QString t = e->text();
  if (t.size() != 1) return 0;
  char32_t c = t.at(0).unicode();
  // Control characters other than Tab type nothing: a text of character 3 gives 0.
  if (c < 0x20 && c != 9) return 0;
  // The unsigned cast keeps accented letters positive: é gives 233.
  return static_cast<unsigned char>(cp1252::FromUnicode(c));
}

}  // namespace vb
