// A message service for tests: answers questions from a script, records what
// was asked, and fails the test on a question it did not expect.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace vb {
// Failed comparisons of dialog starts read as text.
void PrintTo(const FileDialogStart& start, std::ostream* out);
}  // namespace vb

namespace testing_support {

struct Asked {
  enum class Kind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Color, Font, Printer } kind;
  std::string prompt;  // prompt, or the dialog's title
  int buttons = 0;
  std::string title;
};

class ScriptedMessages : public vb::MessageService {
 public:
  // Installs itself; the destructor restores the previous service and fails
  // the test when scripted answers were left unused.
  ScriptedMessages();
  ~ScriptedMessages() override;

  // The next MsgBox, whose prompt must contain `contains`, answers `answer`.
  ScriptedMessages& ExpectMsgBox(const std::string& contains, int answer = vb::vbOK);
  ScriptedMessages& ExpectInputBox(const std::string& contains, const std::string& answer);
  // The next open/save dialog answers `path` ("" = cancelled).
  ScriptedMessages& ExpectOpenFile(const std::string& path);
  ScriptedMessages& ExpectSaveFile(const std::string& path);
  ScriptedMessages& ExpectFolder(const std::string& path);
  ScriptedMessages& ExpectColor(int32_t color, bool ok = true);
  ScriptedMessages& ExpectFont(const vb::FontChoice& font, bool ok = true);
  // The next printer set-up dialog chooses `printer` (ok false: cancelled).
  ScriptedMessages& ExpectPrinterSetup(const vb::PrinterSetupChoice& printer, bool ok = true);
  // Every MsgBox without a scripted answer answers `answer` instead of failing.
  ScriptedMessages& AllowAnyMsgBox(int answer = vb::vbOK);

  const std::vector<Asked>& asked() const { return asked_; }
  // Prompts of the message boxes shown, in order.
  std::vector<std::string> MsgBoxPrompts() const;
  bool AllUsed() const { return script_.empty(); }

  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::string GetOpenFileName(const vb::FileDialogRequest& request) override;
  std::string GetSaveFileName(const vb::FileDialogRequest& request) override;
  std::string GetFolder(const std::string& title, const std::string& initialFolder) override;
  bool ChooseColor(int32_t& color, const std::string& title) override;
  bool ChooseFont(vb::FontChoice& font) override;
  bool ShowPrinterSetup(vb::PrinterSetupRequest& request) override;

  // The last file dialog request seen.
  const vb::FileDialogRequest& LastFileRequest() const { return lastRequest_; }
  // Where the real dialog would have opened on it: its folder and the name
  // in its name box.
  vb::FileDialogStart LastDialogStart() const { return vb::DialogStart(lastRequest_); }

 private:
  struct Step {
    Asked::Kind kind;
    std::string contains;
    int answer = 0;
    std::string text;
    int32_t color = 0;
    vb::FontChoice font;
    bool ok = true;
    vb::PrinterSetupChoice printer;
  };
  bool Take(Asked::Kind kind, const std::string& prompt, Step& step);

  std::deque<Step> script_;
  std::vector<Asked> asked_;
  vb::MessageService* previous_ = nullptr;
  bool allowAny_ = false;
  int anyAnswer_ = vb::vbOK;
  vb::FileDialogRequest lastRequest_;
};

}  // namespace testing_support
