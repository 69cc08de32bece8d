#include "exchange/base_neuve.h"

#include "base/base_file.h"
#include "base/fermeture_fichiers.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/runtime.h"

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

bool BaseNeuve::Mettre_EnPlace() {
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
