#include "ui/main/help_menu.h"

#include "base/settings_general.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/programs.h"
#include "platform/strings.h"

namespace Aide {

namespace {

constexpr int kMsgSansAide = 2979;  // the help file is not there

// The menu item's caption as a dialog's title: no access key, no "...".
std::string Titre(int message) {
  std::string t = vb::Trim(vb::WithoutAccessKey(Lire_Message(message)));
  while (!t.empty() && t.back() == '.') t.pop_back();
  return vb::Trim(t);
}

}  // namespace

void HelpMenu_Click(int Index) {
  if (Index == 1) {
    // A missing help file is said, with the way to choose another.
    if (!FichierAide.empty() && vb::FileExists(FichierAide)) vb::Desktop().OpenFile(FichierAide);
    else vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgSansAide), FichierAide), vb::vbInformation);
  } else if (Index == 8) {
    vb::FileDialogRequest demande;
    demande.fileName = FichierAide;
    demande.defaultExt = "chm";
    demande.filter = Titre(345) + " (*.chm) |*.chm|";
    demande.fileMustExist = true;
    demande.title = Titre(345);
    std::string choisi = vb::Messages().GetOpenFileName(demande);
    if (!choisi.empty()) FichierAide = choisi;
  }
}

}  // namespace Aide
