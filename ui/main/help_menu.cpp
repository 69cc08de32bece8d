#include "ui/main/help_menu.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/settings_general.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/messages.h"

namespace Aide {

std::function<void(const std::string&)> OuvrirDocument = [](const std::string& chemin) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(Q(chemin)));
};

void HelpMenu_Click(int Index) {
  if (Index == 1) {
    // A missing help file, or one no program opens, leaves the screen as it is.
    if (!FichierAide.empty() && vb::FileExists(FichierAide)) OuvrirDocument(FichierAide);
  } else if (Index == 8) {
    vb::FileDialogRequest demande;
    demande.fileName = FichierAide;
    demande.defaultExt = "chm";
    demande.filter = Lire_Message(345) + " (*.chm) |*.chm|";
    demande.fileMustExist = true;
    demande.title = Lire_Message(345);
    std::string choisi = vb::Messages().GetOpenFileName(demande);
    if (!choisi.empty()) FichierAide = choisi;
  }
}

}  // namespace Aide
