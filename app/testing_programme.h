// Test support: one of the two programs as it starts, in the test's folder
// (its own settings store): the edition with its record layer, every window
// class registered, the main window with its family chart and person window
// loaded on a command line, as RunProgram does, the event loop turned by the
// test in place of app.exec(). Undone at the end: every window unloaded, the
// base closed, the current edition installed again.
#pragma once

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "app/demarrage.h"
#include "base/base_file.h"
#include "base/chemins.h"
#include "base/notifications.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/message.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form.h"
#include "ui/main/frm_debut.h"
#include "ui/main/mdi_form1.h"
#include "ui/main/r_affich.h"

namespace testing_programme {

class Programme {
 public:
  explicit Programme(Edition edition, const std::string& ligneCommande = "") {
    Installer_Edition(edition);
    Enregistrer_Fenetres();
    CheminBase.clear();
    CheminJournal.clear();
    CheminExport.clear();
    CheminGedcom.clear();
    NomBase.clear();
    // What a new process starts with: the recent bases come from the store.
    HistoriqueBases = {};
    SaisieEnCours = 0;
    LigneCommande = ligneCommande;
    principale_ = std::make_unique<MDIForm1>();
    Brancher_FenetrePrincipale(*principale_, graphique_);
    principale_->Load();
    principale_->Show();
    Attendre();
  }
  ~Programme() {
    Attendre();
    if (vb::Jobs().Visible()) vb::Jobs().End();
    const std::vector<vb::Form*> fenetres = vb::Forms();
    for (vb::Form* f : fenetres)
      if (f != principale_.get() && f->Loaded()) f->Unload();
    vb::CollectUnloaded();
    if (BaseOuverte == "1") Fermer_Base();
    principale_.reset();
    vb::CollectUnloaded();
    SetBaseNotifications(nullptr);
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    CheminBase.clear();
    CheminJournal.clear();
    LigneCommande.clear();
    Fermer_Catalogue();
    Installer_Edition(Edition::Telvora2001);
  }
  Programme(const Programme&) = delete;
  Programme& operator=(const Programme&) = delete;

  MDIForm1& F() { return *principale_; }
  // The family chart while it is loaded.
  FrmDébut* Graphique() const { return graphique_.IfLoaded(); }
  // Turns the event loop until what the commands left for it (the chart's
  // drawing) has run.
  static void Attendre() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

 private:
  std::unique_ptr<MDIForm1> principale_;
  vb::Instance<FrmDébut> graphique_;
};

}  // namespace testing_programme
