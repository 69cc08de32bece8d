// The message service on real dialogs.
#pragma once

#include <QString>

#include "platform/messages.h"

class QWidget;

namespace vb {

class QtMessageService : public MessageService {
 public:
  // Dialogs are centred on `parent` (the main window) when it is set.
  void SetParent(QWidget* parent) { parent_ = parent; }

  int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::string GetOpenFileName(const FileDialogRequest& request) override;
  std::string GetSaveFileName(const FileDialogRequest& request) override;
  std::string GetFolder(const std::string& title, const std::string& initialFolder) override;
  bool ChooseColor(int32_t& color, const std::string& title) override;
  bool ChooseFont(FontChoice& font) override;
  bool ShowPrinterSetup(PrinterSetupRequest& request) override;

 private:
  QWidget* parent_ = nullptr;
};

// Qt's own texts (the file dialogs' "Regarder dans", "Annuler"...) in
// French, from Qt's translation files; false when they are not installed.
bool InstallFrenchQtTexts();

// "label|pattern|label|pattern" -> Qt's "label (pattern);;label (pattern)".
QString QtFilter(const std::string& filter);
// A window title from a text that may be a menu caption ("&Sauvegarde..."):
// without its access key and without the dots that announce a dialog.
QString DialogTitle(const std::string& caption);

}  // namespace vb
