/*
 * Sends local files and web addresses to a web viewer window, or to the desktop when no viewer is
 * installed. The choice hangs on the NaviguerFichier function held in the single VoiesWeb object:
 * while it is empty, no FrmOLE window is created. Afficher_FichierWeb reuses the default window,
 * while the two Ouvrir functions each ask for a new one.
 */
#include "ui/documents/affichage_web.h"

#include <QDesktopServices>
#include <QUrl>

#include "base/documents.h"
#include "common/message.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/messages.h"
#include "platform/ui/form.h"
#include "platform/ui/form_ways.h"
#include "ui/main/page_web.h"

VoiesWeb& Voies_Web() {
  static VoiesWeb voies;
  return voies;
}

bool Afficher_FichierWeb(const std::string& chemin) {
  if (!Voies_Web().NaviguerFichier) {
    Ouvrir_DocumentOle(chemin);
    return true;
  }
  // A RuntimeError from loading or navigating becomes false, the same answer as a window that
  // could not be made.
  try {
    if (vb::Form* ouverte = vb::LoadedDefaultForm("FrmOLE")) {
      Voies_Web().NaviguerFichier(*ouverte, chemin);
      return true;
    }
    vb::Form* f = vb::DefaultForm("FrmOLE");
    if (!f) return false;
    Voies_Web().NaviguerFichier(*f, chemin);
    vb::BringForward(f);
    return true;
  } catch (const vb::RuntimeError&) {
    return false;
  }
}

void Ouvrir_AdresseWeb(const std::string& adresse) {
  vb::Form* f = Voies_Web().NaviguerFichier ? vb::NewInstance("FrmOLE") : nullptr;
  if (!f) {
    // Without the web viewer the desktop's browser shows the address.
    if (!QDesktopServices::openUrl(QUrl(Q(adresse)))) vb::MsgBox(Remplacer_Param1(Lire_Message(698), adresse), vb::vbOKOnly);
    return;
  }
  Taper_AdresseWeb(*f, adresse);
  vb::BringForward(f);
  Valider_AdresseWeb(*f);
}

void Ouvrir_FichierWeb(const std::string& chemin) {
  vb::Form* f = Voies_Web().NaviguerFichier ? vb::NewInstance("FrmOLE") : nullptr;
  if (!f) return Ouvrir_DocumentOle(chemin);
  Voies_Web().NaviguerFichier(*f, chemin);
  vb::BringForward(f);
}
