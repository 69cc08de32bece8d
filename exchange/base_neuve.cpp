#include "exchange/base_neuve.h"

#include "base/base_file.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace {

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
  CheminBase = final_;
  try {
    FichierBase().HoldAppends(0);
    Fermer_Base();
    Point_Ecriture();
    vb::RenameOver(provisoire_, final_);
  } catch (...) {
    Abandonner();
    throw;
  }
  enPlace_ = true;
  Supprimer(journalProvisoire_);
  Supprimer(journalFinal_);
  CheminJournal = journalFinal_;
  if (!Ouverture::Rouvrir_FichierBase()) {
    BaseOuverte.clear();
    return false;
  }
  return true;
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
