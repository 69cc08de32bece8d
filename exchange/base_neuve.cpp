#include "exchange/base_neuve.h"

#include "base/base_file.h"
#include "base/fermeture_fichiers.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "platform/settings.h"

namespace {

constexpr int32_t kMsgEnPlace = 2843;

void Supprimer(const std::string& chemin) {
  try {
    if (!chemin.empty() && vb::FileExists(chemin)) vb::Kill(chemin);
  } catch (const vb::RuntimeError&) {
  }
}

}  // namespace

BaseNeuve::BaseNeuve()
    : final_(CheminBase),
      journalFinal_(CheminJournal),
      provisoire_(CheminBase + ".import"),
      journalProvisoire_(Ouverture::Chemin_Journal(provisoire_)) {
  CheminBase = provisoire_;
  CheminJournal = journalProvisoire_;
}

BaseNeuve::~BaseNeuve() {
  if (!enPlace_) Abandonner();
}

bool BaseNeuve::Commencer() { return Nouvelle_Base(); }

void BaseNeuve::Ecrire() {
  FichierBase().HoldAppends(0);
  ::Fermer_Fichiers();
  BaseModifiee.assign(1, ' ');
  FichierBase().Open(provisoire_, vb::BinaryFile::Mode::ReadWrite, false);
}

bool BaseNeuve::Mettre_EnPlace(Reglages reglages) {
  try {
    FichierBase().HoldAppends(0);
    // The base whole in the work file, and no settings saved yet: the base
    // it replaces keeps its own until the new one is in its place.
    ::Fermer_Fichiers();
    BaseModifiee.assign(1, ' ');
    Point_Ecriture();
    vb::RenameOver(provisoire_, final_);
  } catch (...) {
    Abandonner();
    throw;
  }
  enPlace_ = true;
  CheminBase = final_;
  Supprimer(journalProvisoire_);
  Supprimer(journalFinal_);
  CheminJournal = journalFinal_;
  // Opened and closed once, with nothing left to write: the settings of
  // the new base are saved under its path and it heads the recent bases.
  try {
    if (Ouverture::Rouvrir_FichierBase()) {
      vb::SettingsBatch lot;
      if (reglages == Reglages::Seuls) vb::DeleteSetting(kAppReglages, final_);
      Fermer_Base();
      if (Ouverture::Rouvrir_FichierBase()) return true;
    }
  } catch (const vb::RuntimeError& e) {
    FichierBase().Close();
    vb::MsgBox(Remplacer_Param1(Lire_Message(kMsgEnPlace), e.description()), vb::vbOKOnly | vb::vbExclamation);
  }
  BaseOuverte.clear();
  return false;
}

void BaseNeuve::Abandonner() {
  FichierBase().DropHeldAppends();
  FichierBase().Close();
  BaseOuverte.clear();
  Supprimer(provisoire_);
  Supprimer(journalProvisoire_);
  CheminBase = final_;
  CheminJournal = journalFinal_;
}

void Dire_LignesCoupees(int32_t message, const std::vector<int64_t>& lignes) {
  if (lignes.empty()) return;
  std::string liste;
  for (size_t k = 0; k < lignes.size() && k < 30; ++k) liste.append(k ? ", " : "").append(std::to_string(lignes[k]));
  if (lignes.size() > 30) liste.append("\x85");
  vb::MsgBox(Remplacer_Param1(Lire_Message(message), liste), vb::vbOKOnly | vb::vbInformation);
}
