/*
 * Answers the dialogs of the code under test from a queue. The Expect methods append steps and
 * return the object, so calls can be chained; each dialog method records the question, then lets
 * Take compare it with the front of the queue and hand over the step. Without a match, and unless
 * any message box is allowed, the test is marked as failed but goes on with a fallback answer.
 * Nested objects must end in the reverse order of their making, since each puts back the service
 * it found.
 */
#include "testing/scripted_messages.h"

#include <gtest/gtest.h>

#include "platform/cp1252.h"

namespace vb {
// In namespace vb because GoogleTest finds PrintTo through the namespace of the argument's type.
void PrintTo(const FileDialogStart& start, std::ostream* out) {
  *out << "{\"" << cp1252::ToUtf8(start.folder) << "\", \"" << cp1252::ToUtf8(start.name) << "\"}";
}
}  // namespace vb

namespace testing_support {
namespace {

const char* KindName(Asked::Kind k) {
  switch (k) {
    case Asked::Kind::MsgBox: return "MsgBox";
    case Asked::Kind::InputBox: return "InputBox";
    case Asked::Kind::OpenFile: return "open dialog";
    case Asked::Kind::SaveFile: return "save dialog";
    case Asked::Kind::Folder: return "folder dialog";
    case Asked::Kind::Color: return "colour dialog";
    case Asked::Kind::Font: return "font dialog";
    case Asked::Kind::Printer: return "printer set-up dialog";
  }
  return "?";
}

}  // namespace

ScriptedMessages::ScriptedMessages() { previous_ = vb::SetMessageService(this); }

ScriptedMessages::~ScriptedMessages() {
  vb::SetMessageService(previous_);
  // ADD_FAILURE does not leave the loop, so each step left over gets its own message.
  for (const auto& s : script_)
    ADD_FAILURE() << "scripted " << KindName(s.kind) << " never asked (expected text: \""
                  << cp1252::ToUtf8(s.contains) << "\")";
}

ScriptedMessages& ScriptedMessages::ExpectMsgBox(const std::string& contains, int answer) {
  // The values follow the order of Step's fields: kind, contains, answer, text, color, font, ok,
  // printer. A field added in the middle shifts those after it.
  script_.push_back({Asked::Kind::MsgBox, contains, answer, {}, 0, {}, true, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectInputBox(const std::string& contains, const std::string& answer) {
  script_.push_back({Asked::Kind::InputBox, contains, 0, answer, 0, {}, true, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectOpenFile(const std::string& path) {
  // No text to look for: an empty contains is found in any title, so only the kind and the order
  // count.
  script_.push_back({Asked::Kind::OpenFile, {}, 0, path, 0, {}, true, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectSaveFile(const std::string& path) {
  script_.push_back({Asked::Kind::SaveFile, {}, 0, path, 0, {}, true, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectFolder(const std::string& path) {
  script_.push_back({Asked::Kind::Folder, {}, 0, path, 0, {}, true, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectColor(int32_t color, bool ok) {
  script_.push_back({Asked::Kind::Color, {}, 0, {}, color, {}, ok, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectFont(const vb::FontChoice& font, bool ok) {
  script_.push_back({Asked::Kind::Font, {}, 0, {}, 0, font, ok, {}});
  return *this;
}
ScriptedMessages& ScriptedMessages::ExpectPrinterSetup(const vb::PrinterSetupChoice& printer, bool ok) {
  // Filled by name, so the fields not set here keep Step's defaults.
  Step s;
  s.kind = Asked::Kind::Printer;
  s.ok = ok;
  s.printer = printer;
  script_.push_back(s);
  return *this;
}
ScriptedMessages& ScriptedMessages::AllowAnyMsgBox(int answer) {
  // Only a fallback: a scripted step at the front that matches is still used first.
  allowAny_ = true;
  anyAnswer_ = answer;
  return *this;
}

std::vector<std::string> ScriptedMessages::MsgBoxPrompts() const {
  std::vector<std::string> out;
  for (const auto& a : asked_)
    if (a.kind == Asked::Kind::MsgBox) out.push_back(a.prompt);
  return out;
}

// Looks at the front step only, so the order of the script is binding. With an InputBox step in
// front of a MsgBox step, a MsgBox asked first gets false and both steps stay. step is written
// only on a match.
bool ScriptedMessages::Take(Asked::Kind kind, const std::string& prompt, Step& step) {
  if (script_.empty() || script_.front().kind != kind) return false;
  if (prompt.find(script_.front().contains) == std::string::npos) return false;
  step = script_.front();
  script_.pop_front();
  return true;
}

int ScriptedMessages::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
  // Recorded before the script is consulted, so unexpected questions show in asked() too.
  asked_.push_back({Asked::Kind::MsgBox, prompt, buttons, title});
  Step s;
  if (Take(Asked::Kind::MsgBox, prompt, s)) return s.answer;
  if (allowAny_) return anyAnswer_;
  ADD_FAILURE() << "unexpected MsgBox: \"" << cp1252::ToUtf8(prompt) << "\"";
  // Cancel (or No) when the box has one, so the code under test backs off.
  switch (buttons & 7) {
    // The mask keeps the low three bits, the set of buttons: 36 & 7 is 4, whatever icon flag was
    // added.
    case vb::vbOKCancel: case vb::vbYesNoCancel: case vb::vbRetryCancel: return vb::vbCancel;
    case vb::vbYesNo: return vb::vbNo;
    default: return vb::vbOK;
  }
}

std::string ScriptedMessages::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string&) {
  asked_.push_back({Asked::Kind::InputBox, prompt, 0, title});
  Step s;
  if (Take(Asked::Kind::InputBox, prompt, s)) return s.text;
  ADD_FAILURE() << "unexpected InputBox: \"" << cp1252::ToUtf8(prompt) << "\"";
  return {};
}

std::string ScriptedMessages::GetOpenFileName(const vb::FileDialogRequest& r) {
  // Kept even when the dialog is unexpected; the next file dialog, open or save, replaces it.
  lastRequest_ = r;
  asked_.push_back({Asked::Kind::OpenFile, r.title, 0, r.title});
  Step s;
  if (Take(Asked::Kind::OpenFile, {}, s)) return s.text;
  ADD_FAILURE() << "unexpected open dialog: \"" << cp1252::ToUtf8(r.title) << "\"";
  return {};
}

std::string ScriptedMessages::GetSaveFileName(const vb::FileDialogRequest& r) {
  lastRequest_ = r;
  asked_.push_back({Asked::Kind::SaveFile, r.title, 0, r.title});
  Step s;
  if (Take(Asked::Kind::SaveFile, {}, s)) return s.text;
  ADD_FAILURE() << "unexpected save dialog: \"" << cp1252::ToUtf8(r.title) << "\"";
  return {};
}

std::string ScriptedMessages::GetFolder(const std::string& title, const std::string&) {
  asked_.push_back({Asked::Kind::Folder, title, 0, title});
  Step s;
  if (Take(Asked::Kind::Folder, {}, s)) return s.text;
  ADD_FAILURE() << "unexpected folder dialog: \"" << cp1252::ToUtf8(title) << "\"";
  return {};
}

bool ScriptedMessages::ChooseColor(int32_t& color, const std::string& title) {
  asked_.push_back({Asked::Kind::Color, title, 0, title});
  Step s;
  if (Take(Asked::Kind::Color, {}, s)) {
    // On a scripted cancel the caller's colour is left as it was.
    if (s.ok) color = s.color;
    return s.ok;
  }
  ADD_FAILURE() << "unexpected colour dialog: \"" << cp1252::ToUtf8(title) << "\"";
  return false;
}

bool ScriptedMessages::ChooseFont(vb::FontChoice& font) {
  // This dialog comes without a title, so its record tells only the kind.
  asked_.push_back({Asked::Kind::Font, {}, 0, {}});
  Step s;
  if (Take(Asked::Kind::Font, {}, s)) {
    if (s.ok) font = s.font;
    return s.ok;
  }
  ADD_FAILURE() << "unexpected font dialog";
  return false;
}

bool ScriptedMessages::ShowPrinterSetup(vb::PrinterSetupRequest& request) {
  asked_.push_back({Asked::Kind::Printer, request.title, 0, request.title});
  Step s;
  // ExpectPrinterSetup leaves contains empty, so the title passed here matches whatever it says.
  if (Take(Asked::Kind::Printer, request.title, s)) {
    // Only current is replaced; the rest of the request stays as the caller set it.
    if (s.ok) request.current = s.printer;
    return s.ok;
  }
  ADD_FAILURE() << "unexpected printer set-up dialog: " << request.title;
  return false;
}

}  // namespace testing_support
