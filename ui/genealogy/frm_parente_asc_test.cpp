// The kinship result window, opened as the user opens it: "Cousinages" in a
// kinship window.
#include "ui/genealogy/frm_parente_asc.h"

#include <gtest/gtest.h>

#include "genealogy/r_cousin.h"
#include "platform/paths.h"
#include "platform/ui/guard.h"
#include "ui/genealogy/testing_parente.h"

namespace {

using namespace parente_test;

// Adds the result window to the kinship window's fixture, so each test goes through the real
// button and the registered hook.
class ResultatParente : public RechAscendant {
 protected:
  void SetUp() override {
    RechAscendant::SetUp();
    // Needed before Ouvrir: the kinship window decides at load whether "Cousinages" is enabled.
    Enregistrer_FenetreParenteAsc();
  }
  static std::vector<FrmParentéAsc*> Resultats() {
    std::vector<FrmParentéAsc*> v;
    for (vb::Form* f : vb::Forms())
      if (auto* r = dynamic_cast<FrmParentéAsc*>(f); r && r->Loaded()) v.push_back(r);
    return v;
  }
  // Takes the last loaded result window as the new one, which relies on vb::Forms() listing
  // windows in order of opening. The count is checked with EXPECT because ASSERT cannot be used in
  // a function that returns a value.
  static FrmParentéAsc& Analyser(FrmRechAscendant& f) {
    const size_t avant = Resultats().size();
    f.CmdAscComMult_Click();
    EXPECT_EQ(Resultats().size(), avant + 1);
    return *Resultats().back();
  }
  static std::string Travail(const std::string& nom) {
    return testing_support::ReadFile(vb::JoinPath(DossierTravail, nom));
  }
  // Two cousins and a half-cousin through the grandfather's second wife.
  struct Famille3 {
    Cousins c;
    int32_t autre, demi, c3;
  };
  static Famille3 Demi_Cousin() {
    Famille3 f{Deux_Cousins(), Personne("Seconde", "Marie", "F", "1810"), Personne("Demi", "Luc", "H", "1840"),
               Personne("Cousin", "Marc", "H", "1870")};
    // The half-uncle has the same father as the first family but another mother, so c1 and c3
    // share the grandfather and not the grandmother.
    Parents(f.demi, f.c.gp, f.autre);
    Parents(f.c3, f.demi, 0);
    return f;
  }
};

TEST_F(ResultatParente, TheAnalysisFillsANewWindowAndWritesBothFilesEachRun) {
  const Cousins c = Deux_Cousins();
  FrmRechAscendant& f = Ouvrir({c.c1, c.c2}, 3);
  ASSERT_TRUE(f.CmdAscComMult.Enabled());
  // Marks the second person of the list; the expected tag below is that person's number and a
  // slash.
  f.Grille1.SetRow(1);
  f.Grille1_DblClick();
  FrmParentéAsc& r = Analyser(f);
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(r.Caption(), "Ascendance multiple");
  EXPECT_EQ(r.Tag(), std::to_string(c.c2) + "/");
  ASSERT_EQ(r.GrdListe.Rows(), 1);
  EXPECT_EQ(r.GrdListe.Cols(), 6);
  EXPECT_EQ(r.GrdListe.TextMatrix(0, 2), "2");
  EXPECT_EQ(r.NbCous.Caption(), "1 Cousinage");
  EXPECT_EQ(r.TriCourant, "");
  EXPECT_TRUE(r.CmdCousinage.Enabled());
  EXPECT_TRUE(r.CmdHTML.Enabled());
  EXPECT_EQ(Travail("LienCousinage.txt"), "1;" + std::to_string(c.c1) + "\r\n1;" + std::to_string(c.c2) + "\r\n");
  // With one row, a double-click does nothing and "Afficher" shows it.
  r.GrdListe_DblClick();
  EXPECT_TRUE(ouvertures.empty());
  // The row's key names the couple first, then both cousins. The 3 generations come from the
  // kinship window's run.
  r.CmdAfficher_Click();
  ASSERT_EQ(ouvertures.size(), 1u);
  EXPECT_EQ(ouvertures[0].personnes, (std::vector<int32_t>{c.gp, c.gm, c.c1, c.c2}));
  EXPECT_EQ(ouvertures[0].mode, "A");
  EXPECT_EQ(ouvertures[0].generations, 3);
  // A second run: a second window, the files written again.
  std::filesystem::remove(vb::OsPath(vb::JoinPath(DossierTravail, "Cousinage.txt")));
  // At two generations the shared grandparents are out of reach: no row is found, yet both files
  // are written, the link file empty.
  Poser_Generations(f, 2);
  FrmParentéAsc& r2 = Analyser(f);
  EXPECT_NE(&r, &r2);
  EXPECT_EQ(r2.NbCous.Caption(), "0 Cousinage");
  EXPECT_TRUE(std::filesystem::exists(vb::OsPath(vb::JoinPath(DossierTravail, "Cousinage.txt"))));
  EXPECT_EQ(Travail("LienCousinage.txt"), "");
  EXPECT_EQ(r.GrdListe.Rows(), 1);
}

TEST_F(ResultatParente, RowsAreRemovedSortedByPlaceAndShownWithTheirAncestorAlone) {
  // Three couples at the top of three pairs of cousins, married in three
  // places; and a grandfather by two wives.
  std::vector<int32_t> liste;
  // The signs, line ends and mixed case check that the place key is reduced to a plain lower-case
  // name: "@?Auray" has to give "auray".
  const char* lieux[] = {"@Rennes\r\n", "@brest\r\n", "@?Auray\r\n"};
  for (const char* lieu : lieux) {
    const Cousins c = Deux_Cousins();
    Union(c.gp, c.gm, lieu);
    liste.push_back(c.c1);
    liste.push_back(c.c2);
  }
  // No marriage place is given to this grandfather, so his row has an empty key and sorts first.
  const Famille3 d = Demi_Cousin();
  liste.push_back(d.c.c1);
  liste.push_back(d.c3);
  FrmRechAscendant& f = Ouvrir(liste, 3);
  FrmParentéAsc& r = Analyser(f);
  ASSERT_EQ(r.GrdListe.Rows(), 4);
  // Sorted on the place key by the analysis, without TriCourant.
  std::vector<std::string> cles;
  for (int i = 0; i < 4; ++i) cles.push_back(r.GrdListe.TextMatrix(i, 5));
  EXPECT_EQ(cles, (std::vector<std::string>{"", "auray", "brest", "rennes"}));
  EXPECT_EQ(r.TriCourant, "");
  // The grandfather alone: the viewer gets him and the two cousins.
  r.GrdListe.SetRow(0);
  r.GrdListe_DblClick();
  ASSERT_EQ(ouvertures.size(), 1u);
  EXPECT_EQ(ouvertures[0].personnes, (std::vector<int32_t>{d.c.gp, d.c.c1, d.c3}));
  // Removal down to nothing.
  r.GrdListe.SetRow(3);
  r.CmdEcarter_Click();
  EXPECT_EQ(r.NbCous.Caption(), "3 Cousinages");
  r.CmdTriLieu_Click();
  EXPECT_EQ(r.TriCourant, "5");
  // With three rows, the first two passes remove a row by RemoveItem and the third empties the
  // grid by SetRows(0).
  for (int i = 0; i < 3; ++i) r.CmdEcarter_Click();
  EXPECT_EQ(r.GrdListe.Rows(), 0);
  EXPECT_EQ(r.NbCous.Caption(), "0 Cousinage");
  // On an empty grid the three buttons have to change nothing and open no viewer.
  r.CmdEcarter_Click();
  r.CmdAfficher_Click();
  r.CmdTriLieu_Click();
  EXPECT_EQ(r.GrdListe.Rows(), 0);
  EXPECT_EQ(ouvertures.size(), 1u);
  // A new window starts with no sort of its own.
  EXPECT_EQ(Analyser(f).TriCourant, "");
}

TEST_F(ResultatParente, TheEarlierEditionWritesNoFileAndKeepsTheOrder) {
  std::vector<int32_t> liste;
  for (const char* lieu : {"@Rennes\r\n", "@Brest\r\n"}) {
    const Cousins c = Deux_Cousins();
    Union(c.gp, c.gm, lieu);
    liste.push_back(c.c1);
    liste.push_back(c.c2);
  }
  Choisir_Edition(Edition::Telvora99);
  FrmRechAscendant& f = Ouvrir(liste, 3);
  FrmParentéAsc& r = Analyser(f);
  ASSERT_EQ(r.GrdListe.Rows(), 2);
  // "rennes" ahead of "brest" shows that the rows kept the list's order.
  EXPECT_EQ(r.GrdListe.TextMatrix(0, 5), "rennes");
  EXPECT_FALSE(std::filesystem::exists(vb::OsPath(vb::JoinPath(DossierTravail, "Cousinage.txt"))));
}

TEST_F(ResultatParente, AFileThatCannotBeWrittenIsARunTimeError) {
  const Cousins c = Deux_Cousins();
  FrmRechAscendant& f = Ouvrir({c.c1, c.c2}, 3);
  // A folder bearing the file's name makes the write fail.
  std::filesystem::create_directory(vb::OsPath(vb::JoinPath(DossierTravail, "Cousinage.txt")));
  ScriptedMessages messages;
  messages.ExpectMsgBox("cution 75");
  EXPECT_FALSE(vb::Guard([&] { f.CmdAscComMult_Click(); }));
  // The job frame has to close even when the analysis leaves by an error.
  EXPECT_FALSE(vb::Jobs().Visible());
}

}  // namespace
