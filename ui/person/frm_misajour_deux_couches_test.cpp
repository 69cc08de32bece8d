// The person window over both record layers: the same family written
// through the layer into a .tv2 base and into a .tvd base shows the same
// rows, and a move up in its grids stores each layer's own list bytes,
// read back from the file once the base is saved and opened again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "common/edition.h"
#include "common/packed.h"
#include "legacy/base_tvd.h"
#include "legacy/listes.h"
#include "legacy/testing_couche_tvd.h"
#include "testing/test_folder.h"
#include "ui/person/fiche_test_support.h"

namespace {

enum class Couche { Tv2, Tvd };

struct Famille {
  int32_t pere, a, b, m1, m2, fa, fb;
};

class FicheDeuxCouches : public fiche_test::FicheTest, public ::testing::WithParamInterface<Couche> {
 protected:
  void SetUp() override {
    FicheTest::SetUp();
    if (GetParam() != Couche::Tvd) return;
    // A new .tvd base in place of the new .tv2 one, with the same data
    // keywords (none) and person order (empty).
    tvd_.emplace();
    ASSERT_TRUE(tvd_->Creee());
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
  }
  void TearDown() override {
    if (GetParam() == Couche::Tvd) {
      if (FrmMisajour* f = FicheChargee()) f->Unload();
      vb::CollectUnloaded();
      tvd_.reset();
    }
    FicheTest::TearDown();
  }
  // Saves the base and opens it again through the installed layer.
  static void Rouvrir() {
    ::Fermer_Base();
    ASSERT_TRUE(::Ouvrir_Base());
  }
  static std::vector<std::string> Colonne(const vb::MSFlexGrid& g, int c) {
    std::vector<std::string> v;
    for (int r = 0; r < g.Rows(); ++r) v.push_back(g.TextMatrix(r, c));
    return v;
  }
  // The bytes of person n's stored union or link list: the .tvd column's
  // list at its position with its end marker, the .tv2 list as its store
  // answers it (LongCode numbers).
  static std::string Unions_Stockees(int32_t n) {
    if (GetParam() == Couche::Tvd) {
      const std::string liste = Lire_UnionsPersonne(n);
      return Lire_Base(legacy::Lire_PositionUnions(n), liste.size() + 2);
    }
    return Lire_UnionsPersonne(n);
  }
  static std::string Liens_Stockes(int32_t n) {
    if (GetParam() == Couche::Tvd) {
      const std::string liste = Lire_LiensPersonne(n);
      return Lire_Base(legacy::Lire_PositionLiens(n), liste.size() + 2);
    }
    return Lire_LiensPersonne(n);
  }

  // A father with two unions, a child of each, and two links.
  static Famille Ecrire_Famille() {
    Famille f{};
    f.pere = Creer("MARTIN", "H", "1800");
    f.a = Creer("ARNAUD", "F", "1802");
    f.b = Creer("BRUN", "F", "1804");
    f.m1 = Union_Essai(f.pere, f.a, "1825");
    f.m2 = Union_Essai(f.pere, f.b, "1835");
    f.fa = Creer("MARTIN", "H", "1826");
    f.fb = Creer("MARTIN", "F", "1836");
    for (const auto& [enfant, mere] : {std::pair{f.fa, f.a}, std::pair{f.fb, f.b}}) {
      Ecrire_Pere(enfant, f.pere);
      Ecrire_Mere(enfant, mere);
      Maj_EnfantsPersonne(f.pere, enfant, "A");
      Maj_EnfantsPersonne(mere, enfant, "A");
    }
    Maj_LiensPersonne(f.pere, f.a, "Voisine", "A");
    Maj_LiensPersonne(f.pere, f.fb, "Filleule", "A");
    return f;
  }

 private:
  std::optional<testing_support::CoucheTvd> tvd_;
};


TEST_P(FicheDeuxCouches, TheRowsAreTheSameAndAMoveUpStoresTheLayersOwnBytes) {
  const Famille fam = Ecrire_Famille();
  ASSERT_EQ(fam.m1, 1);
  ASSERT_EQ(fam.m2, 2);
  FrmMisajour& f = Fiche(fam.pere);
  EXPECT_EQ(Colonne(f.L_Conjoint, 0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Colonne(f.L_Conjoint, 3), (std::vector<std::string>{std::to_string(fam.a), std::to_string(fam.b)}));
  EXPECT_TRUE(f.L_Conjoint.TextMatrix(1, 1).starts_with(Nom_Personne(fam.b))) << f.L_Conjoint.TextMatrix(1, 1);
  EXPECT_NE(f.L_Conjoint.TextMatrix(1, 1).find("BRUN"), std::string::npos);
  EXPECT_EQ(Colonne(f.L_Enfants, 0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(f.Enfant_Grille(2), fam.fb);
  EXPECT_EQ(f.Union_Grille(2), fam.m2);
  EXPECT_EQ(f.Conjoint_Grille(2), fam.b);
  EXPECT_EQ(Colonne(f.GrdLiens, 0), (std::vector<std::string>{std::to_string(fam.a), std::to_string(fam.fb)}));
  EXPECT_EQ(Colonne(f.GrdLiens, 1), (std::vector<std::string>{"Voisine", "Filleule"}));

  f.L_Conjoint.SetRow(1);
  f.CmdMarUp.Click();
  const bool tvd = GetParam() == Couche::Tvd;
  EXPECT_EQ(Unions_Stockees(fam.pere), tvd ? std::string("\0\2\0\1\0\0", 6) : Coder_Long(2) + Coder_Long(1));
  EXPECT_EQ(Colonne(f.L_Conjoint, 3), (std::vector<std::string>{std::to_string(fam.b), std::to_string(fam.a)}));
  // The other spouse's list is hers alone.
  EXPECT_EQ(Lire_UnionsPersonne(fam.a), Coder_NumeroListe(1));

  const std::string avant = Liens_Stockes(fam.pere);
  ASSERT_EQ(avant.size(), tvd ? 14u : 16u);
  f.GrdLiens.SetRow(1);
  f.CmdLienUp.Click();
  const std::string apres = Liens_Stockes(fam.pere);
  // The two entries change places whole: the number with its relation.
  const size_t e = tvd ? 6 : 8;
  EXPECT_EQ(apres.substr(0, e), avant.substr(e, e));
  EXPECT_EQ(apres.substr(e, e), avant.substr(0, e));
  EXPECT_EQ(apres.substr(2 * e), avant.substr(2 * e));
  EXPECT_EQ(apres.substr(0, tvd ? 2 : 4), tvd ? std::string("\0", 1) + char(fam.fb) : Coder_Long(fam.fb));
  EXPECT_EQ(Colonne(f.GrdLiens, 1), (std::vector<std::string>{"Filleule", "Voisine"}));
  EXPECT_EQ(Libelle_Lien(fam.pere, 2), "Voisine");
}

// The moves of a union, a link and a document, saved: the reopened file
// holds each layer's own list bytes (for unions 1 and 2 moved, 00 02 00 01
// and the end marker in the .tvd column; LongCodes in the .tv2 record), and
// the person window shows the new order.
TEST_P(FicheDeuxCouches, MovesUpSavedAndReopenedAreReadBackFromTheFile) {
  const Famille fam = Ecrire_Famille();
  Document(1, "Acte de mariage", "ACTE");
  Document(2, "Portrait", "PHOTO");
  Maj_DocumentsPersonne(fam.pere, 1, "A");
  Maj_DocumentsPersonne(fam.pere, 2, "A");
  Rouvrir();
  FrmMisajour& f = Fiche(fam.pere);
  ASSERT_EQ(f.LstImage.Rows(), 2);
  f.L_Conjoint.SetRow(1);
  f.CmdMarUp.Click();
  f.GrdLiens.SetRow(1);
  f.CmdLienUp.Click();
  f.LstImage.SetRow(1);
  f.LstImage_Click();
  f.CmdImgUp.Click();
  f.Unload();
  vb::CollectUnloaded();
  Rouvrir();

  const bool tvd = GetParam() == Couche::Tvd;
  EXPECT_EQ(Unions_Stockees(fam.pere), tvd ? std::string("\0\2\0\1\0\0", 6) : Coder_Long(2) + Coder_Long(1));
  EXPECT_EQ(Lire_DocumentsPersonne(fam.pere), tvd ? std::string("\0\2\0\1", 4) : Coder_Long(2) + Coder_Long(1));
  const std::string liens = Liens_Stockes(fam.pere);
  ASSERT_EQ(liens.size(), tvd ? 14u : 16u);
  EXPECT_EQ(liens.substr(0, tvd ? 2 : 4), tvd ? std::string("\0", 1) + char(fam.fb) : Coder_Long(fam.fb));
  EXPECT_EQ(liens.substr(tvd ? 6 : 8, tvd ? 2 : 4), tvd ? std::string("\0", 1) + char(fam.a) : Coder_Long(fam.a));
  if (tvd) {
    // The column's bytes as the file holds them, the list's end marker in.
    const std::string octets = testing_support::ReadFile(CheminBase);
    EXPECT_EQ(octets.substr(static_cast<size_t>(legacy::Lire_PositionUnions(fam.pere) - 1), 6),
              std::string("\0\2\0\1\0\0", 6));
  }

  FrmMisajour& g = Fiche(fam.pere);
  EXPECT_EQ(Colonne(g.L_Conjoint, 3), (std::vector<std::string>{std::to_string(fam.b), std::to_string(fam.a)}));
  EXPECT_EQ(Colonne(g.GrdLiens, 1), (std::vector<std::string>{"Filleule", "Voisine"}));
  EXPECT_EQ(Colonne(g.LstImage, 0), (std::vector<std::string>{"2", "1"}));
}

// A window that only reads writes nothing: no column, list or text is
// appended, and the base is not marked modified.
TEST_P(FicheDeuxCouches, OnlyReadingThePersonAndItsRelativesWritesNothing) {
  const Famille fam = Ecrire_Famille();
  BaseModifiee = " ";
  DonneesModifiees = " ";
  const int32_t fin = FinBase;
  const std::string unions = Unions_Stockees(fam.pere), liens = Liens_Stockes(fam.pere);
  for (int32_t n : {fam.pere, fam.b, fam.fb}) {
    FrmMisajour& f = Fiche(n);
    f.L_Conjoint_Click();
    f.Unload();
    vb::CollectUnloaded();
  }
  EXPECT_EQ(FinBase, fin);
  EXPECT_EQ(BaseModifiee, " ");
  EXPECT_EQ(Unions_Stockees(fam.pere), unions);
  EXPECT_EQ(Liens_Stockes(fam.pere), liens);
}

// A base upgraded from before 97.0 holds day-months in an older form: a save
// that changes nothing writes the identity again in this version's form; a
// base of this version keeps its identity text as it stands.
TEST_P(FicheDeuxCouches, ASaveInAnUpgradedBaseWritesTheIdentityAgain) {
  ASSERT_TRUE(Ouvrir_Catalogue(testing_support::FrenchCataloguePath()));
  const int32_t n = Creer("DURAND", "H", "1850");
  Ecrire_Identite(n, "DURAND;Jean;;12 mars;1er mai");
  for (const bool ancienne : {false, true}) {
    if (GetParam() == Couche::Tv2 && ancienne) continue;
    SCOPED_TRACE(ancienne ? "upgraded base" : "base of this version");
    if (GetParam() == Couche::Tvd) legacy::IndicateurIdentite = ancienne ? "0" : "1";
    FrmMisajour& f = Fiche(n);
    ASSERT_TRUE(f.C_Maj_Click());
    EXPECT_EQ(Lire_JourNaissanceCode(n), ancienne ? "12/3" : "12 mars");
    EXPECT_EQ(Lire_JourDecesCode(n), ancienne ? "1/5" : "1er mai");
    EXPECT_EQ(Lire_Nom(n), "DURAND");
    f.Unload();
    vb::CollectUnloaded();
  }
  legacy::IndicateurIdentite = "1";
}

INSTANTIATE_TEST_SUITE_P(Couches, FicheDeuxCouches, ::testing::Values(Couche::Tv2, Couche::Tvd),
                         [](const ::testing::TestParamInfo<Couche>& i) {
                           return i.param == Couche::Tv2 ? std::string("Tv2") : std::string("Tvd");
                         });

}  // namespace
