// The event windows over both record layers: the same persons and events
// written through the layer into a .tv2 base and into a new .tvd base are
// listed, searched, printed, moved and deleted alike, and what a window
// changed is read back from the file once the base is saved and reopened.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/display_names.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/html_entities.h"
#include "common/message.h"
#include "common/report_options.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/events/frm_lst_evt.h"
#include "ui/events/frm_rech_evt.h"
#include "ui/events/testing_evenements.h"
#include "ui/reports/frm_printer1.h"

using testing_support::ScriptedMessages;

namespace {

using evenements_test::k12Mai1850;

enum class Couche { Tv2, Tvd };

class EvenementsDeuxCouches : public evenements_test::FenetreEvenementTest,
                              public ::testing::WithParamInterface<Couche> {
 protected:
  void SetUp() override {
    FenetreEvenementTest::SetUp();
    if (GetParam() == Couche::Tvd) {
      tvd_.emplace();
      ASSERT_TRUE(tvd_->Creee());
    }
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    // 300 persons first: the participants' 2-byte numbers hold a NUL byte
    // or a byte above 127.
    for (int i = 0; i < 300; ++i) Personne("H", "N" + std::to_string(1000 + i));
    a_ = Personne("H", "ARNAUD");
    b_ = Personne("F", "BRUN");
    c_ = Personne("H", "CARON");
    naissance_ = Evt(k12Mai1850 - 9000, "BIRT", "Lyon", "de Paul");
    mariage_ = Evt(k12Mai1850, "MARR", "Lyon", "noces");
    Lier(a_, naissance_, "CHIL");
    Lier(b_, naissance_, "MOTH");
    Lier(a_, mariage_, "HUSB");
    Lier(b_, mariage_, "WIFE");
    Lier(c_, mariage_, "WITN");
    // The date order changed, as every creator of events marks it.
    TriEvenementsModifie = "1";
  }
  void TearDown() override {
    for (const char* nom : {"FrmDesEvt", "FrmLstEvt", "FrmRechEvt", "FrmPrinter1"})
      while (vb::Form* f = vb::FindForm(nom)) f->Unload();
    vb::CollectUnloaded();
    tvd_.reset();
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    SortieRtf = SortieHtml = ModeSite = 0;
    FichesEvenements = FichesDocuments = FichesConjoints = 0;
    CheminSortie.clear();
    FenetreEvenementTest::TearDown();
  }
  // Saves the base and opens it again through the installed layer.
  static void Rouvrir() {
    ::Fermer_Base();
    ASSERT_TRUE(::Ouvrir_Base());
  }
  static std::vector<int32_t> Lignes(vb::MSFlexGrid& g) {
    std::vector<int32_t> v;
    for (int r = 0; r < g.Rows(); ++r) v.push_back(static_cast<int32_t>(vb::Val(g.TextMatrix(r, 0))));
    return v;
  }
  static std::vector<int32_t> Evenements(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Evenement_Personne(p, k) != 0; ++k) v.push_back(Evenement_Personne(p, k));
    return v;
  }

  int32_t a_ = 0, b_ = 0, c_ = 0, naissance_ = 0, mariage_ = 0;

 private:
  std::optional<testing_support::CoucheTvd> tvd_;
  std::string ancienDossier_, ancienNom_;
};

// The event window lists its participants from the event's list; a move
// there rewrites that list alone; a deletion from the event list empties
// every participant's entry; all of it survives a save.
TEST_P(EvenementsDeuxCouches, TheParticipantsAMoveAndADeletionAreReadBackAlike) {
  ASSERT_GT(a_, 256);
  FrmDesEvt& f = Ouvrir(mariage_);
  ASSERT_EQ(Lignes(f.GrdLien), (std::vector<int32_t>{a_, b_, c_}));
  EXPECT_NE(f.GrdLien.TextMatrix(1, 2).find("BRUN"), std::string::npos) << f.GrdLien.TextMatrix(1, 2);
  f.GrdLien.SetRow(2);
  f.GrdLien_Click();
  f.CmdLienUp_Click();
  EXPECT_EQ(Lignes(f.GrdLien), (std::vector<int32_t>{a_, c_, b_}));
  EXPECT_EQ(Lire_LiensEvenement(mariage_), Coder_NumeroListe(a_) + Coder_NumeroListe(c_) + Coder_NumeroListe(b_));
  f.Unload();
  vb::CollectUnloaded();
  Rouvrir();
  EXPECT_EQ(Liens(mariage_), (std::vector<int32_t>{a_, c_, b_}));
  EXPECT_EQ(Evenements(a_), (std::vector<int32_t>{naissance_, mariage_}));
  EXPECT_EQ(Evenements(b_), (std::vector<int32_t>{naissance_, mariage_}));
  EXPECT_EQ(Role(b_, mariage_), "WIFE");

  auto& liste = dynamic_cast<FrmLstEvt&>(*vb::BringForward("FrmLstEvt"));
  ASSERT_EQ(Lignes(liste.LstEvt), (std::vector<int32_t>{naissance_, mariage_}));
  // The first event of the date order goes.
  liste.LstEvt.SetRow(0);
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(617), vb::vbYes);
    liste.CmdSupp_Click();
  }
  EXPECT_EQ(Lignes(liste.LstEvt), std::vector<int32_t>{mariage_});
  EXPECT_EQ(TriEvenements, Coder_NumeroListe(mariage_));
  liste.Unload();
  vb::CollectUnloaded();
  Rouvrir();
  for (int32_t p : {a_, b_, c_}) EXPECT_EQ(Evenements(p), std::vector<int32_t>{mariage_}) << p;
  EXPECT_EQ(Role(a_, mariage_), "HUSB");
  EXPECT_EQ(Role(b_, mariage_), "WIFE");
  EXPECT_EQ(NombreEvenements, 1);
  EXPECT_EQ(TriEvenements, Coder_NumeroListe(mariage_));
  auto& apres = dynamic_cast<FrmLstEvt&>(*vb::BringForward("FrmLstEvt"));
  EXPECT_EQ(Lignes(apres.LstEvt), std::vector<int32_t>{mariage_});
}

// The search's rows handed to the HTML and RTF writers with the
// participants' sheets: every participant, named once, in both bases.
TEST_P(EvenementsDeuxCouches, TheSearchsPagesNameTheSameEventsAndParticipants) {
  struct Cas {
    int format;
    const char* fichier;
  };
  for (const Cas& cas : {Cas{2, "Essai.htm"}, Cas{1, "Essai.rtf"}}) {
    auto& f = dynamic_cast<FrmRechEvt&>(*vb::BringForward("FrmRechEvt"));
    f.CboLieu.SetText("LYON");
    f.C_Recherche_Click();
    ASSERT_EQ(Lignes(f.Grid1), (std::vector<int32_t>{naissance_, mariage_}));
    const std::string chemin = dossier.File(cas.fichier);
    {
      ScriptedMessages messages;
      messages.ExpectSaveFile(chemin).ExpectMsgBox(Remplacer_Param1(Lire_Message(569), chemin), vb::vbNo);
      vb::ModalHook hook("FrmPrinter1", [&](vb::Form& w) {
        auto& o = static_cast<FrmPrinter1&>(w);
        o.Chx_Evt.SetValue(vb::vbChecked);
        o.OptFormat(cas.format).SetValue(true);
        o.MnuValider.Choose();
      });
      f.CmdImprimer.Click();
      ASSERT_EQ(hook.Calls(), 1);
    }
    const std::string page = testing_support::ReadFile(chemin);
    const size_t paul = page.find("de Paul"), noces = page.find("noces");
    ASSERT_NE(paul, std::string::npos) << cas.fichier;
    ASSERT_NE(noces, std::string::npos) << cas.fichier;
    EXPECT_LT(paul, noces);
    for (const char* nom : {"ARNAUD", "BRUN", "CARON"}) EXPECT_NE(page.find(nom), std::string::npos) << nom << cas.fichier;
    EXPECT_EQ(page.find("N1000"), std::string::npos) << "no one else" << cas.fichier;
    f.Unload();
    vb::CollectUnloaded();
    SortieRtf = SortieHtml = ModeSite = 0;
  }
}

INSTANTIATE_TEST_SUITE_P(Couches, EvenementsDeuxCouches, ::testing::Values(Couche::Tv2, Couche::Tvd),
                         [](const ::testing::TestParamInfo<Couche>& i) {
                           return i.param == Couche::Tv2 ? std::string("Tv2") : std::string("Tvd");
                         });

}  // namespace
