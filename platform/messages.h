// Messages and questions: MsgBox, InputBox and the common dialogs go through
// one replaceable service. The windows install the Qt one; tests install a
// scripted one (testing/scripted_messages.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vb {

// Buttons, icons and default button of MsgBox, as the run time codes them.
enum MsgBoxStyle : int {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// Answers of MsgBox.
enum MsgBoxResult : int {
  vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7,
};

// A file dialog request. `filter` uses the run time's form:
// "Bases Telvora (*.tv2)|*.tv2|Tous les fichiers (*.*)|*.*".
struct FileDialogRequest {
  std::string title;
  std::string filter;
  int filterIndex = 1;
  std::string initialFolder;
  std::string fileName;       // proposed name: bare, or with a folder of its own
  std::string defaultExt;     // without the dot
  bool overwritePrompt = true;   // save: confirm replacing an existing file
  bool fileMustExist = true;     // open: refuse a name that does not exist
};

// Where a file dialog opens: the folder it shows and the name in its name
// box. A proposed name with a folder opens in that folder, a bare one in
// initialFolder. A folder that does not exist gives way to the nearest one
// above it that does, and a request naming none opens in the user's home
// folder: never in the process's current folder.
struct FileDialogStart {
  std::string folder;
  std::string name;
  bool operator==(const FileDialogStart&) const = default;
};
FileDialogStart DialogStart(const FileDialogRequest& request);

struct FontChoice {
  std::string name;
  double size = 10;
  bool bold = false, italic = false, underline = false, strikethru = false;
};

// The printer set-up dialog: the printers offered, and the chosen one with
// its orientation (1 portrait, 2 landscape) and paper-size code.
struct PrinterSetupChoice {
  std::string DeviceName;
  int Orientation = 1;
  int PaperSize = 9;
};
struct PrinterSetupRequest {
  std::string title;
  std::vector<PrinterSetupChoice> printers;
  PrinterSetupChoice current;  // in: the current printer; out: the choice
};

class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual int MsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
  // The typed text, or "" when cancelled (as the run time gives it).
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // The chosen path, or "" when cancelled.
  virtual std::string GetOpenFileName(const FileDialogRequest& request) = 0;
  virtual std::string GetSaveFileName(const FileDialogRequest& request) = 0;
  virtual std::string GetFolder(const std::string& title, const std::string& initialFolder) = 0;
  // Returns false when cancelled; `color` holds an RGB long (red in the low byte).
  virtual bool ChooseColor(int32_t& color, const std::string& title) = 0;
  virtual bool ChooseFont(FontChoice& font) = 0;
  // Returns false when cancelled. A service without the dialog raises a
  // run-time error.
  virtual bool ShowPrinterSetup(PrinterSetupRequest& request);
};

// The service in use. Without one installed, every question fails with a
// run-time error: nothing is ever answered silently.
MessageService& Messages();
// Installs a service (nullptr restores none); returns the previous one.
MessageService* SetMessageService(MessageService* service);

// The program's title, used as the default title of message boxes.
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {});
std::string InputBox(const std::string& prompt, const std::string& title = {},
                     const std::string& defaultText = {});

}  // namespace vb
