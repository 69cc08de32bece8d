// The GénéaNet command of the File menu: the whole base written as a GEDCOM
// file into the converter's folder, the converter run on it and waited for,
// the file deleted and the converter's error file shown in the text editor.
#include "base/chemins.h"
#include "base/settings_general.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/programs.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "ui/main/geneanet_commande.h"
#include "ui/main/mdi_form1.h"

namespace {

constexpr const char* kErreur = "Erreur appel Généanet";

struct Echec {};

void Supprimer(const std::string& chemin) {
  try {
    if (vb::FileExists(chemin)) vb::Kill(chemin);
  } catch (const vb::RuntimeError&) {
  }
}

}  // namespace

std::string Dossier_GeneanetParDefaut() { return vb::JoinPath(DossierTravail, "geneanet"); }

void MDIForm1::MnuGénéanet_Click() {
  if (Refuser_PendantTravail()) return;
  ModeGeneanet = '1';  // a char: g++ 12 warns wrongly (-Wrestrict) on "1" here
  try {
    // The program's own current folder is never changed: the converter is
    // started in its folder.
    std::string dossier = vb::GetSetting("Telvora", "Defaut", "Généanet");
    if (dossier.empty()) dossier = Dossier_GeneanetParDefaut();
    if (!vb::DirExists(dossier)) throw Echec{};
    const std::string fichier = NomBase + ".ged";
    CheminGedcom = vb::JoinPath(dossier, fichier);
    switch (Exporter_Geneanet()) {
      case FinExport::Complete:
        break;
      case FinExport::Arretee:
        // Stopped by the user: the incomplete file is no result.
        Supprimer(CheminGedcom);
        ModeGeneanet.clear();
        return;
      case FinExport::Echec:
        Supprimer(CheminGedcom);
        throw Echec{};
    }
    convertisseurEnCours_ = true;
    const bool lance = vb::RunAndWait("perl", {"ged2gen.pl", fichier}, dossier);
    convertisseurEnCours_ = false;
    if (!lance) throw Echec{};
    Supprimer(CheminGedcom);
    if (!vb::Desktop().OpenFile(vb::JoinPath(dossier, "err"))) throw Echec{};
    ModeGeneanet.clear();
  } catch (const Echec&) {
    convertisseurEnCours_ = false;
    ModeGeneanet.clear();
    vb::MsgBox(kErreur, vb::vbOKOnly);
  } catch (const vb::RuntimeError&) {
    convertisseurEnCours_ = false;
    ModeGeneanet.clear();
    vb::MsgBox(kErreur, vb::vbOKOnly);
  }
}
