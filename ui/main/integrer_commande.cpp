// The Integrate command of the File menu: an exchange file merged into the
// open base, which is then saved and redrawn.
#include "base/base_file.h"
#include "base/chemins.h"
#include "base/keywords.h"
#include "base/personne.h"
#include "common/message.h"
#include "exchange/tvr/integrer_tvr.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace {

constexpr int32_t kMsgTitre = 541, kMsgDoublons = 980;

// The surname keyword (the first definition of "|") has an index.
bool Noms_Indexes() {
  for (int16_t k = 1; k <= NombreMotsCles; ++k) {
    const std::string d = Lire_Indice(k);
    if (!d.empty() && d[0] == '|') return Lire_PositionIndice(k) != 0;
  }
  return false;
}

}  // namespace

void MDIForm1::MnuIntegrer_Executer() {
  if (Refuser_PendantTravail()) return;
  if (SaisieEnCours) Valider_FicheEnCours();
  std::string fichier;
  if (!FichierDemande.empty()) {
    fichier = FichierDemande;
    FichierDemande.clear();
  } else {
    vb::FileDialogRequest demande;
    demande.title = Lire_Message(kMsgTitre);
    demande.filter = "Export Telvora (*.tvr) |*.tvr|";
    demande.defaultExt = "tvr";
    demande.fileMustExist = true;
    demande.overwritePrompt = false;
    fichier = vb::Messages().GetOpenFileName(demande);
  }
  if (fichier.empty()) return;
  NomFichier = fichier;
  UnionsIntegrees unions;
  bool fait = false;
  {
    vb::Hourglass sablier;
    fait = Integrer_FichierExport(&unions);
  }
  if (fait) {
    // The duplicate search over the new unions, where the window is there.
    if (unions.derniere != 0 && Ouvrir_FusionUnions && Noms_Indexes() &&
        vb::MsgBox(Lire_Message(kMsgDoublons) + " ?", vb::vbYesNo | vb::vbQuestion) == vb::vbYes)
      Ouvrir_FusionUnions(unions.premiere, unions.derniere);
    MnuEnregistrer_Click();
  }
  if (BaseOuverte != "1") {
    Appliquer_EtatMenus(false);
    return;
  }
  DonneesModifiees = "1";
  Dessiner_Famille();
}
