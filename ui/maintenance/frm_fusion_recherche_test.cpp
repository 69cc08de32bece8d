// The duplicate couple search driven from the merge window's level options.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/chemins.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/message.h"
#include "exchange/gedcom/export_test_support.h"
#include "maintenance/fusion_ecriture.h"
#include "maintenance/liste_doublons.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/ui/form_ways.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"
#include "ui/main/entrees_fenetres.h"
#include "ui/maintenance/frm_fusion.h"

using testing_support::ReadFile;
using testing_support::ScriptedMessages;
using testing_support::WriteFile;

namespace {

using Paires = std::vector<std::pair<int32_t, int32_t>>;

class RechercheFenetre : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    Enregistrer_FenetreFusion();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    vb::Jobs().SetClock([this] { return horloge_; });
    vb::Jobs().SetEventPump([this] {
      ++tours_;
      if (pompe_) pompe_();
    });
  }
  void TearDown() override {
    if (vb::Form* f = vb::FindForm("FrmFusion")) {
      Fenetre().CmdQuitter.SetEnabled(true);
      f->Unload();
    }
    vb::CollectUnloaded();
    vb::UnregisterForm("FrmFusion");
    Ouvrir_FusionUnions = nullptr;
    FrmFusion::Recherche = nullptr;
    vb::Jobs().SetEventPump(nullptr);
    vb::Jobs().SetClock(nullptr);
    if (vb::Jobs().Visible()) vb::Jobs().End();
    Choisir_Edition(Edition::Telvora2001);
    BaseTest::TearDown();
  }
  static int32_t P(const std::string& nom, const std::string& prenom, const std::string& sexe) {
    return testing_support::Personne_Base(nom + ";" + prenom + ";;;", Ligne_Valeurs(nom, prenom, "", ""), sexe);
  }
  // n copies of Jean DUPONT and Marie MARTIN: persons 2k - 1 and 2k.
  static void Couples(int n) {
    for (int i = 0; i < n; ++i) {
      const int32_t h = P("DUPONT", "JEAN", "H");
      testing_support::Union_Base(h, P("MARTIN", "MARIE", "F"));
    }
    Indexer("|");
  }
  std::string Liste() const { return dossier.File("Essai.fus"); }
  static FrmFusion& Fenetre() { return *static_cast<FrmFusion*>(vb::FindForm("FrmFusion")); }
  static FrmFusion& Ouvrir_Base() {
    Ouvrir_FusionUnions(1, NumeroMaxMariage);
    return Fenetre();
  }
  static Paires Lignes(const FrmFusion& f) {
    Paires v;
    for (int r = 0; r < f.GrdFusion.Rows(); ++r)
      v.emplace_back(std::stoi(f.GrdFusion.TextMatrix(r, 1)), std::stoi(f.GrdFusion.TextMatrix(r, 2)));
    return v;
  }

  int64_t horloge_ = 0;
  int tours_ = 0;
  std::function<void()> pompe_;
};

TEST_F(RechercheFenetre, ALevelRunsTheSearchAsALongJobAndSavesTheList) {
  Couples(2);
  const int32_t autre = P("LEROY", "LOUIS", "H");
  WriteFile(Liste(), Texte_ListeDoublons({{autre, 1}}));
  FrmFusion& f = Ouvrir_Base();
  ASSERT_EQ(f.GrdFusion.Rows(), 1);
  struct Vu {
    bool visible, quitter, niveaux;
    std::string titre, ligne1, ligne2;
  };
  std::vector<Vu> vus;
  pompe_ = [&] {
    const vb::JobHost& t = vb::Jobs();
    vus.push_back({t.Visible(), f.CmdQuitter.Enabled(), f.CdrNiveau.Visible(), t.Title(), t.Line1(), t.Line2()});
  };
  f.OptSeuil(1).SetValue(true);
  ASSERT_FALSE(vus.empty());
  EXPECT_TRUE(vus[0].visible);
  EXPECT_FALSE(vus[0].quitter);
  EXPECT_FALSE(vus[0].niveaux);
  EXPECT_EQ(vus[0].titre, Lire_Message(980));
  EXPECT_EQ(vus[0].ligne1, Lire_Message(505));
  EXPECT_EQ(vus[0].ligne2, "1/2");
  // Both passes find the couple; each pair is listed once, after the pair
  // read from the file.
  const Paires attendues{{autre, 1}, {3, 1}, {4, 2}};
  EXPECT_EQ(Lignes(f), attendues);
  EXPECT_EQ(f.LblNombre.Caption(), "3");
  EXPECT_EQ(ReadFile(Liste()), Texte_ListeDoublons(attendues));
  EXPECT_EQ(NomFichier, Liste());
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_FALSE(f.CdrNiveau.Visible());
  EXPECT_EQ(f.PremiereUnion, 0);
  EXPECT_EQ(f.DerniereUnion, 0);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RechercheFenetre, AStopAfterTheFirstMarriageKeepsItsPairsAndRestoresQuit) {
  Couples(3);
  FrmFusion& f = Ouvrir_Base();
  // Every call yields; the user stops once marriage 1 gave its pairs.
  vb::Jobs().SetClock([this] { return horloge_ += 100; });
  pompe_ = [&] {
    if (f.GrdFusion.Rows() > 0) vb::Jobs().RequestStop();
  };
  f.OptSeuil(0).SetValue(true);
  EXPECT_EQ(Lignes(f), (Paires{{3, 1}, {4, 2}, {5, 1}, {6, 2}}));
  EXPECT_EQ(ReadFile(Liste()), Texte_ListeDoublons(Lignes(f)));
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_FALSE(vb::Jobs().Visible());
  // Unstopped, marriage 2 adds its own.
  vb::Jobs().SetClock([this] { return horloge_; });
  pompe_ = nullptr;
  Ouvrir_FusionUnions(1, 3);
  f.OptSeuil(0).SetValue(true);
  EXPECT_EQ(f.GrdFusion.Rows(), 6);
}

TEST_F(RechercheFenetre, OneSearchAtATime) {
  Couples(3);
  FrmFusion& f = Ouvrir_Base();
  bool fait = false;
  int tours = -1;
  pompe_ = [&] {
    if (fait) return;
    fait = true;
    // An opener shows the levels again during the search; a click then
    // starts nothing and leaves the window closed to closing.
    Ouvrir_FusionUnions(2, 2);
    EXPECT_TRUE(f.CdrNiveau.Visible());
    tours = tours_;
    f.OptSeuil(2).SetValue(true);
    EXPECT_EQ(tours_, tours);
    EXPECT_FALSE(f.CmdQuitter.Enabled());
    EXPECT_TRUE(vb::Jobs().Visible());
    int annule = 0;
    f.Form_QueryUnload(annule, 0);
    EXPECT_NE(annule, 0);
  };
  f.OptSeuil(0).SetValue(true);
  EXPECT_TRUE(fait);
  EXPECT_EQ(f.GrdFusion.Rows(), 6);
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  // The range the opener set meanwhile waits for its own level click.
  EXPECT_TRUE(f.CdrNiveau.Visible());
  EXPECT_EQ(f.PremiereUnion, 2);
  EXPECT_EQ(f.DerniereUnion, 2);
}

// A pair picked from the grid during the search: the merge, its pages and
// its abandon are refused or keep the window from closing, and the base is
// as the search found it.
TEST_F(RechercheFenetre, AMergePressedDuringTheSearchIsRefusedAndQuitStaysOff) {
  Couples(3);
  FrmFusion& f = Ouvrir_Base();
  vb::Jobs().SetClock([this] { return horloge_ += 100; });
  bool fait = false;
  pompe_ = [&] {
    if (fait || f.GrdFusion.Rows() == 0) return;
    fait = true;
    f.GrdFusion.SetRow(0);
    f.GrdFusion_MouseUp(1, 0, 0, 0);
    ASSERT_FALSE(f.LblFiche(0).Tag().empty());
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(503)).ExpectMsgBox(Lire_Message(503));
    f.CmdFusion_Click();
    f.CmdSuite_Click();
    EXPECT_FALSE(f.CadrePages.Visible());
    EXPECT_TRUE(f.GrdFusion.Visible());
    // An abandoned merge, which would enable Quitter, leaves it off while
    // the search runs.
    f.CmdFusion.SetCaption(Lire_Message(2));
    f.CmdFusion_Click();
    EXPECT_FALSE(f.CmdQuitter.Enabled());
    int annule = 0;
    f.Form_QueryUnload(annule, vb::vbFormControlMenu);
    EXPECT_NE(annule, 0);
  };
  f.OptSeuil(0).SetValue(true);
  EXPECT_TRUE(fait);
  EXPECT_EQ(f.GrdFusion.Rows(), 6);
  for (int32_t p = 1; p <= 6; ++p) EXPECT_NE(Lire_Sexe(p), "") << p;
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(RechercheFenetre, NoSearchWhileAnotherLongJobRuns) {
  Couples(2);
  FrmFusion& f = Ouvrir_Base();
  vb::Jobs().Begin("Autre travail");
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox(Lire_Message(503));
    f.OptSeuil(3).SetValue(true);
  }
  EXPECT_EQ(vb::Jobs().Title(), "Autre travail");
  EXPECT_EQ(f.GrdFusion.Rows(), 0);
  EXPECT_TRUE(f.CmdQuitter.Enabled());
  EXPECT_EQ(f.PremiereUnion, 1);
  EXPECT_FALSE(vb::FileExists(Liste()));
  vb::Jobs().End();
}

TEST_F(RechercheFenetre, ASearchThatLeavesTheGridEmptyDeletesTheList) {
  Couples(1);
  // A pair naming no live person: not loaded, and the file goes.
  WriteFile(Liste(), " 9999\r\n 1\r\n");
  FrmFusion& f = Ouvrir_Base();
  ASSERT_EQ(f.GrdFusion.Rows(), 0);
  f.OptSeuil(3).SetValue(true);
  EXPECT_FALSE(vb::FileExists(Liste()));
  EXPECT_TRUE(f.CmdQuitter.Enabled());
}

TEST_F(RechercheFenetre, TheLevelIsTheOptionSetNotTheIndexPassed) {
  // Found at "Moyen" and "Faible" only: the wife's first name differs.
  for (const char* prenom : {"MARIE", "LOUISE"}) {
    const int32_t h = P("DUPONT", "JEAN", "H");
    testing_support::Union_Base(h, P("MARTIN", prenom, "F"));
  }
  Indexer("|");
  FrmFusion& f = Ouvrir_Base();
  const auto recherche = FrmFusion::Recherche;
  FrmFusion::Recherche = nullptr;
  f.OptSeuil(2).SetValue(true);
  FrmFusion::Recherche = recherche;
  f.OptSeuil_Click(0);
  EXPECT_EQ(Lignes(f), (Paires{{3, 1}, {4, 2}}));
}

TEST_F(RechercheFenetre, TheEventLoopRunsByTimeAndTheEarlierEditionOncePerMarriage) {
  Couples(5);
  FrmFusion& f = Ouvrir_Base();
  // The clock stands still: one turn at the start, none after.
  f.OptSeuil(0).SetValue(true);
  EXPECT_EQ(tours_, 1);
  EXPECT_EQ(f.GrdFusion.Rows(), 20);

  f.CmdQuitter.SetValue(true);
  vb::CollectUnloaded();
  Choisir_Edition(Edition::Telvora99);
  ASSERT_TRUE(Ouverture::Nouvelle_Base());
  Couples(5);
  FrmFusion& g = Ouvrir_Base();
  std::vector<std::string> lignes;
  pompe_ = [&] { lignes.push_back(vb::Jobs().Line2()); };
  tours_ = 0;
  g.OptSeuil(0).SetValue(true);
  EXPECT_EQ(lignes, (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
  EXPECT_EQ(g.GrdFusion.Rows(), 20);
}

}  // namespace
