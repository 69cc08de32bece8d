// The windows a new user meets on the demo base, in French, at their first
// showing: those the menus bring up, the choosers of the person window and
// the event window opened from the event list. None cuts a text: a caption,
// a box, a tab, a grid's heading or cell.
#include <gtest/gtest.h>

#include <QApplication>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/testing_programme.h"
#include "base/base_file.h"
#include "base/chemins.h"
#include "base/fermeture_fichiers.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "testing/textes_coupes.h"
#include "tools/base_demo.h"
#include "tools/gedcom_generator.h"
#include "ui/events/frm_desevt.h"
#include "ui/events/frm_lst_evt.h"
#include "ui/person/frm_misajour.h"
#include "ui/pickers/choix_pages.h"

namespace {

using testing_programme::Programme;

class TextesCoupes : public ::testing::Test {
 protected:
  void SetUp() override {
    Installer_Edition(Edition::Telvora2001);
    base_ = dossier_.File("Demo.tv2");
    Deriver_Chemins(base_);
    ASSERT_TRUE(Nouvelle_Base());
    Remplir_BaseDemo();
    Fermer_Fichiers();
  }

  // The cut texts of every shown window, but the main window and the chart,
  // one line each: "window control: text".
  void Noter(const vb::Form& f) {
    if (!f.Visible()) return;
    for (const std::string& c : testing_support::Textes_Coupes(f)) coupes_.insert(f.Name() + " " + c);
  }
  void Noter_Fenetres(Programme& p) {
    for (const vb::Form* f : vb::Forms())
      if (f != &p.F() && f != p.Graphique()) Noter(*f);
  }
  // A window with tabs, each tab shown in turn.
  void Noter_Onglets(const vb::Form& f, vb::SSTab& onglets) {
    for (int onglet = 0; onglet < onglets.Tabs(); ++onglet) {
      onglets.SetTab(onglet);
      QApplication::processEvents();
      Noter(f);
    }
  }
  // The modal windows are looked at as they come up, then closed.
  std::vector<std::unique_ptr<vb::ModalHook>> Crochets(const std::vector<const char*>& noms) {
    std::vector<std::unique_ptr<vb::ModalHook>> crochets;
    for (const char* nom : noms)
      crochets.push_back(std::make_unique<vb::ModalHook>(nom, [this](vb::Form& f) {
        QApplication::processEvents();
        // A chooser whose first page is empty: the user turns to the next.
        auto* choix = dynamic_cast<ChoixPages*>(&f);
        if (choix && choix->Grille1.Rows() == 0 && choix->Suivant.Enabled()) {
          choix->Suivant.SetValue(true);
          QApplication::processEvents();
        }
        Noter(f);
        f.Hide();
      }));
    return crochets;
  }
  // The walk of a user over the open base's windows; the cut texts noted.
  void Parcourir(Programme& p) {
    testing_support::ScriptedMessages messages;
    messages.AllowAnyMsgBox(vb::vbNo);
    const auto crochets = Crochets({"FrmNom", "FrmParametre", "FrmConjoints", "FrmPère", "FrmEnfants"});
    // The windows of the menus, each looked at alone.
    for (const char* item : {"MnuModif", "MnuEvénements", "MnuListe", "MnuAnniv", "MnuStatistiques", "MnuCalendrier",
                             "MnuCommune", "MnuImage", "MnuMotClé", "MnuParamêtres", "MnuParenté", "MnuRechCouple",
                             "MnuRecherche", "MnuRechEvt", "MnuRechTexte", "MnuUsuels", "MnuAscendants",
                             "MnuDescendant", "MnuArbAsc", "MnuArbDesc", "MnuGraphisme", "MnuImprimer",
                             "MnuExporterSélectif"}) {
      SCOPED_TRACE(item);
      const std::set<vb::Form*> avant(vb::Forms().begin(), vb::Forms().end());
      p.F().Mnu(item).Choose();
      Programme::Attendre();
      Noter_Fenetres(p);
      const std::vector<vb::Form*> maintenant = vb::Forms();
      for (vb::Form* f : maintenant)
        if (!avant.count(f) && f->Loaded()) f->Unload();
      vb::CollectUnloaded();
    }
    // The person window of the chart's person, and its choosers of a spouse,
    // a father and a child.
    p.F().Mnu("MnuModif").Choose();
    Programme::Attendre();
    auto* fiche = dynamic_cast<FrmMisajour*>(vb::FindForm("FrmMisajour"));
    ASSERT_NE(fiche, nullptr);
    Noter_Onglets(*fiche, fiche->SSTab1);
    for (vb::CommandButton* b : {&fiche->C_Rechconjoint, &fiche->C_Rechpère, &fiche->CmdRechEnft}) {
      b->SetValue(true);
      Programme::Attendre();
    }
    for (size_t i = 2; i < crochets.size(); ++i) EXPECT_EQ(crochets[i]->Calls(), 1) << i;
    // The event list, and the window of its first event with its participants.
    p.F().Mnu("MnuEvénements").Choose();
    Programme::Attendre();
    auto* liste = dynamic_cast<FrmLstEvt*>(vb::FindForm("FrmLstEvt"));
    ASSERT_NE(liste, nullptr);
    liste->LstEvt.SetRow(liste->LstEvt.FixedRows());
    liste->CmdMaj.SetValue(true);
    Programme::Attendre();
    auto* evenement = dynamic_cast<FrmDesEvt*>(vb::FindForm("FrmDesEvt"));
    ASSERT_NE(evenement, nullptr);
    Noter_Onglets(*evenement, evenement->SSTab1);
  }
  std::string Liste() const {
    std::string l;
    for (const std::string& c : coupes_) l += cp1252::ToUtf8(c) + "\n";
    return l;
  }

  testing_support::TestFolder dossier_;
  std::string base_;
  std::set<std::string> coupes_;
};

TEST_F(TextesCoupes, NoWindowOfTheDemoBaseCutsATextInFrench) {
  Programme p(Edition::Telvora2001, base_);
  ASSERT_EQ(BaseOuverte, "1");
  Parcourir(p);
  EXPECT_EQ(Liste(), "");
}

// A base imported from another program's GEDCOM file: its longer names,
// places and dates.
TEST_F(TextesCoupes, NoWindowOfAnImportedBaseCutsATextInFrench) {
  gedcom_gen::Taille taille;
  taille.personnes = 300;
  taille.familles = 120;
  testing_support::WriteFile(dossier_.File("Famille.ged"), gedcom_gen::Generer(taille).octets);
  {
    testing_support::ScriptedMessages messages;
    messages.AllowAnyMsgBox(vb::vbYes);
    Programme importe(Edition::Telvora2001, dossier_.File("Famille.ged"));
  }
  Programme p(Edition::Telvora2001, dossier_.File("Famille.tv2"));
  ASSERT_EQ(BaseOuverte, "1");
  ASSERT_EQ(NumeroMaxPersonne, 300);
  Parcourir(p);
  EXPECT_EQ(Liste(), "");
}

}  // namespace
