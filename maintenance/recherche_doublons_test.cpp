#include "maintenance/recherche_doublons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/folding.h"
#include "common/packed.h"
#include "common/phonetic.h"
#include "exchange/gedcom/export_test_support.h"
#include "maintenance/fusion_ecriture.h"
#include "maintenance/recherche_doublons_test_support.h"

namespace {

using Paire = std::pair<int32_t, int32_t>;
using Paires = std::vector<Paire>;

constexpr NiveauDoublons kNiveaux[] = {NiveauDoublons::TresHaut, NiveauDoublons::Haut, NiveauDoublons::Moyen,
                                       NiveauDoublons::Faible};

class RechercheDoublons : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    affichage_ = AffichageNom;
    AffichageNom = {};
    AffichageNom[1] = "FNAM";
    AffichageNom[2] = "BIRN";
  }
  void TearDown() override {
    AffichageNom = affichage_;
    Choisir_Edition(Edition::Telvora2001);
    BaseTest::TearDown();
  }
  // A person of the surname index: "SURNAME;First name;Other first names".
  static int32_t P(const std::string& nom, const std::string& prenom, const std::string& sexe,
                   const std::string& autres = "") {
    return testing_support::Personne_Base(nom + ";" + prenom + ";" + autres + ";;",
                                          Ligne_Valeurs(nom, prenom, "", ""), sexe);
  }
  static int32_t U(int32_t h, int32_t f) { return testing_support::Union_Base(h, f); }
  // Every pair handed over, in order, and the marriage examined at the time.
  struct Trouvees {
    Paires paires;
    std::vector<int32_t> mariages;
  };
  static Trouvees Chercher(int32_t premiere, int32_t derniere, NiveauDoublons niveau) {
    Trouvees t;
    int32_t courant = 0;
    SuiviRecherche suivi;
    suivi.avantMariage = [&](int32_t m) {
      courant = m;
      return false;
    };
    Rechercher_DoublonsCouples(
        premiere, derniere, niveau,
        [&](int32_t a, int32_t b) {
          t.paires.emplace_back(a, b);
          t.mariages.push_back(courant);
        },
        suivi);
    return t;
  }
  static Paires Tout(NiveauDoublons niveau) { return Chercher(1, NumeroMaxMariage, niveau).paires; }

 private:
  std::array<std::string, 11> affichage_;
};

// Codes of the names below: DUPONT and DUPOND DBM0, DUMONT DM00 (close to
// DBM0), LEROY LR00 (far from both surnames); MARTIN and MARTAIN MRDM,
// MARCHAND MRSM (close); JEAN JM00, JEANNOT JMD0 (close), JOSEPH JSF0 (far);
// MARIE MR00, MARIETTE MRD0 (close), LOUISE LS00 (far).
TEST_F(RechercheDoublons, TheCodesOfTheNamesUsedBelow) {
  const struct {
    const char* a;
    const char* b;
    bool egaux, proches;
  } cas[] = {{"DUPONT", "DUPOND", true, true},    {"DUPONT", "DUMONT", false, true},
             {"DUPONT", "LEROY", false, false},   {"MARTIN", "MARTAIN", true, true},
             {"MARTIN", "MARCHAND", false, true}, {"MARTIN", "LEROY", false, false},
             {"JEAN", "JEANNOT", false, true},    {"JEAN", "JOSEPH", false, false},
             {"MARIE", "MARIETTE", false, true},  {"MARIE", "LOUISE", false, false}};
  for (const auto& c : cas) {
    const std::string x = Calculer_Phonetique(c.a), y = Calculer_Phonetique(c.b);
    EXPECT_EQ(x == y, c.egaux) << c.a << " " << c.b;
    EXPECT_EQ(Comparer_Phonetiques(x, y), c.proches) << c.a << " " << c.b;
  }
}

// Marriage 1 is Jean DUPONT and Marie MARTIN; marriage 2 the same couple
// with one name changed. The count of pairs handed over at each level tells
// the passes that found the couple: 2 one pass, 4 both (the two passes give
// the same two pairs).
TEST_F(RechercheDoublons, TheLevelTableForBothPasses) {
  struct Cas {
    const char* quoi;
    const char *nomH, *prenomH, *nomF, *prenomF, *autresF;
    int attendu[4];  // Très haut, Haut, Moyen, Faible
  };
  const Cas cas[] = {
      {"the same codes (other spellings)", "DUPOND", "JEAN", "MARTAIN", "MARIE", "", {2, 4, 4, 4}},
      {"husband's first name close", "DUPONT", "JEANNOT", "MARTIN", "MARIE", "", {0, 2, 4, 4}},
      {"husband's first name far", "DUPONT", "JOSEPH", "MARTIN", "MARIE", "", {0, 0, 2, 2}},
      {"husband's surname close", "DUMONT", "JEAN", "MARTIN", "MARIE", "", {0, 2, 2, 2}},
      {"husband's surname far", "LEROY", "JEAN", "MARTIN", "MARIE", "", {0, 0, 0, 0}},
      {"wife's first name close", "DUPONT", "JEAN", "MARTIN", "MARIETTE", "", {0, 2, 4, 4}},
      {"wife's first name far", "DUPONT", "JEAN", "MARTIN", "LOUISE", "", {0, 0, 2, 2}},
      {"wife's surname close", "DUPONT", "JEAN", "MARCHAND", "MARIE", "", {0, 2, 2, 2}},
      {"wife's surname far", "DUPONT", "JEAN", "LEROY", "MARIE", "", {0, 0, 0, 0}},
      {"wife without first name", "DUPONT", "JEAN", "MARTIN", "", "", {0, 2, 4, 4}},
      {"wife's other first name is the first name", "DUPONT", "JEAN", "MARTIN", "LOUISE", "MARIE", {0, 2, 4, 4}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    ASSERT_TRUE(Ouverture::Nouvelle_Base());
    const int32_t h1 = P("DUPONT", "JEAN", "H"), f1 = P("MARTIN", "MARIE", "F");
    const int32_t h2 = P(c.nomH, c.prenomH, "H"), f2 = P(c.nomF, c.prenomF, "F", c.autresF);
    U(h1, f1);
    U(h2, f2);
    Indexer("|");
    for (int i = 0; i < 4; ++i) {
      const Paires p = Tout(kNiveaux[i]);
      ASSERT_EQ(static_cast<int>(p.size()), c.attendu[i]) << "level " << i;
      for (size_t k = 0; k < p.size(); k += 2) {
        EXPECT_EQ(p[k], Paire(h2, h1));
        EXPECT_EQ(p[k + 1], Paire(f2, f1));
      }
    }
  }
}

// A person entered twice and married in both records to one spouse's record:
// the two records of that person are proposed, never the spouse with herself.
TEST_F(RechercheDoublons, APersonEnteredTwiceWithTheSameSpouseIsProposed) {
  const int32_t f = P("MARTIN", "MARIE", "F");
  const int32_t h1 = P("DUPONT", "JEAN", "H"), h2 = P("DUPOND", "JEAN", "H");
  U(h1, f);
  U(h2, f);
  const int32_t h = P("LEROY", "PIERRE", "H");
  const int32_t f1 = P("BERNARD", "ANNE", "F"), f2 = P("BERNARD", "ANNE", "F");
  U(h, f1);
  U(h, f2);
  Indexer("|");
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Paires attendues{{h2, h1}};
    // The wife pass, which finds the wife entered twice, adds nothing at the
    // strictest level.
    if (i > 0) attendues.emplace_back(f2, f1);
    EXPECT_EQ(Tout(kNiveaux[i]), attendues);
    EXPECT_EQ(Tout(kNiveaux[i]), doublons_test::Recherche_Litterale(1, NumeroMaxMariage, i));
  }
}

TEST_F(RechercheDoublons, TheWholeBaseComparesEachTwoMarriagesOnce) {
  const int32_t h1 = P("DUPONT", "JEAN", "H"), f1 = P("MARTIN", "MARIE", "F");
  const int32_t h2 = P("DUPOND", "JEAN", "H"), f2 = P("MARTAIN", "MARIE", "F");
  U(h1, f1);
  U(h2, f2);
  Indexer("|");
  const Trouvees t = Chercher(1, 2, NiveauDoublons::Haut);
  EXPECT_EQ(t.paires, (Paires{{h2, h1}, {f2, f1}, {h2, h1}, {f2, f1}}));
  EXPECT_EQ(t.mariages, (std::vector<int32_t>{1, 1, 1, 1}));
}

// Six copies of one couple: the marriages (m, u) compared, from the pairs
// of husbands handed over.
class PlagesDoublons : public RechercheDoublons {
 protected:
  void SetUp() override {
    RechercheDoublons::SetUp();
    for (int i = 0; i < 6; ++i) {
      maris_.push_back(P(i % 2 ? "DUPOND" : "DUPONT", "JEAN", "H"));
      const int32_t f = P("MARTIN", "MARIE", "F");
      U(maris_.back(), f);
    }
    Indexer("|");
  }
  std::set<Paire> Comparees(int32_t premiere, int32_t derniere) const {
    const Trouvees t = Chercher(premiere, derniere, NiveauDoublons::TresHaut);
    std::set<Paire> v;
    for (size_t k = 0; k < t.paires.size(); k += 2) {
      const auto u = std::find(maris_.begin(), maris_.end(), t.paires[k].first) - maris_.begin() + 1;
      v.emplace(t.mariages[k], static_cast<int32_t>(u));
    }
    return v;
  }
  std::vector<int32_t> maris_;
};

TEST_F(PlagesDoublons, TheRangeRule) {
  // Whole base: each marriage with the later ones.
  std::set<Paire> tout;
  for (int32_t m = 1; m <= 6; ++m)
    for (int32_t u = m + 1; u <= 6; ++u) tout.emplace(m, u);
  EXPECT_EQ(Comparees(1, 6), tout);
  // The marriages an exchange-file merge added, with the older ones only.
  std::set<Paire> ajoutes;
  for (int32_t m = 4; m <= 6; ++m)
    for (int32_t u = 1; u <= 3; ++u) ajoutes.emplace(m, u);
  EXPECT_EQ(Comparees(4, 6), ajoutes);
  // One marriage, with every other one.
  EXPECT_EQ(Comparees(3, 3), (std::set<Paire>{{3, 1}, {3, 2}, {3, 4}, {3, 5}, {3, 6}}));
  // Any other range lets nothing through.
  EXPECT_EQ(Comparees(2, 4), std::set<Paire>{});
  EXPECT_EQ(Comparees(1, 5), std::set<Paire>{});
}

TEST_F(RechercheDoublons, OnlyTheFirst200UnionsOfACandidateAreExamined) {
  const int32_t h1 = P("DUPONT", "JEAN", "H"), f1 = P("MARTIN", "MARIE", "F");
  U(h1, f1);
  const int32_t h2 = P("DUPOND", "JEAN", "H");
  std::string unions;
  for (int i = 0; i < 199; ++i) {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, h2);
    Ecrire_Epouse(m, P("LEROY", "LOUISE", "F"));
    unions += Coder_NumeroListe(m);
  }
  // The 200th union is examined, the 201st is not.
  // Wives whom only the husbands' pass can find (a close surname code).
  const int32_t f200 = P("MARCHAND", "MARIE", "F"), f201 = P("MARCHAND", "MARIE", "F");
  for (int32_t f : {f200, f201}) {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, h2);
    Ecrire_Epouse(m, f);
    Maj_UnionsPersonne(f, m, "A");
    unions += Coder_NumeroListe(m);
  }
  Ecrire_UnionsPersonne(h2, unions);
  ASSERT_EQ(Union_Personne(h2, 201), NumeroMaxMariage);
  Indexer("|");
  EXPECT_EQ(Chercher(1, 1, NiveauDoublons::Faible).paires, (Paires{{h2, h1}, {f200, f1}}));
}

TEST_F(RechercheDoublons, AtTheLowestLevelTheWifesSurnameCodeIsEnough) {
  const int32_t h1 = P("DUPONT", "JEAN", "H"), f1 = P("MARTIN", "MARIE", "F");
  const int32_t h2 = P("DUPONT", "JEAN", "H"), f2 = P("MARTAIN", "LOUISE", "F");
  U(h1, f1);
  U(h2, f2);
  Indexer("|");
  EXPECT_EQ(Tout(NiveauDoublons::Moyen), (Paires{{h2, h1}, {f2, f1}}));
  EXPECT_EQ(Tout(NiveauDoublons::Faible), (Paires{{h2, h1}, {f2, f1}}));
  EXPECT_EQ(Tout(NiveauDoublons::Haut), Paires{});
}

TEST_F(RechercheDoublons, AFoundWomansUnionWithoutHusbandIsNeverUsed) {
  const int32_t h1 = P("DUPONT", "JEAN", "H"), f1 = P("MARTIN", "MARIE", "F");
  U(h1, f1);
  const int32_t f2 = P("MARTIN", "MARIE", "F");
  U(0, f2);
  Indexer("|");
  for (NiveauDoublons n : kNiveaux) EXPECT_EQ(Tout(n), Paires{});
  // Her next union, with a husband, is.
  const int32_t h2 = P("DUMONT", "JEAN", "H");
  U(h2, f2);
  Indexer("|");
  EXPECT_EQ(Tout(NiveauDoublons::Faible), (Paires{{h2, h1}, {f2, f1}}));
}

// Two wives of one name, both married to a husband left unnamed: the two
// unnamed records have one surname code.
class SansNom : public RechercheDoublons {
 protected:
  void Remplir() {
    h1_ = P("DUPONT", "JEAN", "H");
    U(h1_, 0);
    i1_ = testing_support::Personne_Base("?;;;;", "", "H");
    f1_ = P("MARTIN", "MARIE", "F");
    U(i1_, f1_);
    i2_ = testing_support::Personne_Base("?;;;;", "", "H");
    f2_ = P("MARTIN", "MARIE", "F");
    U(i2_, f2_);
    Indexer("|");
    ASSERT_EQ(Nom_Personne(i1_), "?");
  }
  int32_t h1_ = 0, i1_ = 0, f1_ = 0, i2_ = 0, f2_ = 0;
};

TEST_F(SansNom, MarriagesWithoutOrWithAnUnnamedSpouseAreSkipped) {
  Remplir();
  for (NiveauDoublons n : kNiveaux) EXPECT_EQ(Tout(n), Paires{});
}

TEST_F(SansNom, TheEarlierEditionDoesNotSkipUnnamedSpouses) {
  Choisir_Edition(Edition::Telvora99);
  ASSERT_TRUE(Ouverture::Nouvelle_Base());
  Remplir();
  EXPECT_EQ(Tout(NiveauDoublons::Faible), (Paires{{i2_, i1_}, {f2_, f1_}}));
}

TEST_F(RechercheDoublons, ASearchWithoutSurnameIndexFindsNothing) {
  for (int i = 0; i < 2; ++i) {
    const int32_t h = P("DUPONT", "JEAN", "H");
    U(h, P("MARTIN", "MARIE", "F"));
  }
  const BilanRecherche b =
      Rechercher_DoublonsCouples(1, 2, NiveauDoublons::Faible, [](int32_t, int32_t) { FAIL(); }, {});
  EXPECT_EQ(b.mariages, 2);
  EXPECT_EQ(b.candidats, 0);
}

TEST_F(RechercheDoublons, AStopBeforeAMarriageKeepsWhatWasFound) {
  for (int i = 0; i < 3; ++i) {
    const int32_t h = P("DUPONT", "JEAN", "H");
    U(h, P("MARTIN", "MARIE", "F"));
  }
  Indexer("|");
  Paires vues;
  SuiviRecherche suivi;
  suivi.avantMariage = [](int32_t m) { return m == 2; };
  const BilanRecherche b = Rechercher_DoublonsCouples(
      1, 3, NiveauDoublons::TresHaut, [&](int32_t a, int32_t c) { vues.emplace_back(a, c); }, suivi);
  EXPECT_TRUE(b.arretee);
  EXPECT_EQ(b.mariages, 1);
  EXPECT_EQ(vues, (Paires{{3, 1}, {4, 2}, {5, 1}, {6, 2}}));
}

// A generated base of about 3,000 persons: 1,200 couples over 60 surnames, some
// of them spellings of one another, and 60 couples entered a second time
// under other spellings, a few with one first name changed.
TEST_F(RechercheDoublons, TheFastSearchGivesTheSearchAsWrittenOnAGeneratedBase) {
  const char* noms[] = {"DUPONT", "DUPOND", "DUMONT", "MARTIN", "MARTAIN", "MARCHAND", "LEROY", "LEROI", "BERNARD",
                        "BERNART", "PETIT", "PETI", "DURAND", "DURANT", "MOREAU", "MOREAUX", "LEFEBVRE",
                        "LEFEVRE", "GARNIER", "GARNIE", "FAURE", "FAVRE", "ROUSSEAU", "ROUSSEL", "BLANC",
                        "BLANCHARD", "GIRARD", "GIRAUD", "BONNET", "BONNEL", "FRANCOIS", "FRANCOI", "MERCIER",
                        "MERSIER", "BOYER", "BOIER", "GAUTHIER", "GAUTIER", "PERRIN", "PERIN", "ROBIN",
                        "ROBINET", "CLEMENT", "CLEMENS", "MORIN", "MAURIN", "NICOLAS", "NICOLA", "HENRY",
                        "HENRI", "ROUX", "ROUS", "MATHIEU", "MATTHIEU", "FOURNIER", "FORNIER", "",
                        "MASSON", "MASON", "CHEVALIER"};
  const char* hommes[] = {"JEAN", "JEHAN", "JEANNOT", "PIERRE", "PIERROT", "JACQUES", "JACQUOT", "LOUIS",
                          "LOUIS", "FRANCOIS", "ANTOINE", "ANTOINETTE", "JOSEPH", "NICOLAS", "", "CLAUDE"};
  const char* femmes[] = {"MARIE", "MARY", "MARIETTE", "ANNE", "ANNA", "JEANNE", "JEANETTE", "LOUISE",
                          "MARGUERITE", "MARGOT", "CATHERINE", "CATHERINA", "FRANCOISE", "", "CLAUDINE", "ELISABETH"};
  std::mt19937 alea(20011);
  auto un = [&](const auto& t) { return std::string(t[alea() % std::size(t)]); };
  struct Couple {
    std::string nh, ph, ah, nf, pf, af;
  };
  std::vector<Couple> couples;
  for (int i = 0; i < 1200; ++i)
  {
    Couple c;
    c.nh = un(noms);
    c.ph = un(hommes);
    c.ah = alea() % 4 ? "" : un(hommes);
    c.nf = un(noms);
    c.pf = un(femmes);
    c.af = alea() % 4 ? "" : un(femmes);
    couples.push_back(c);
  }
  for (int i = 0; i < 60; ++i) {
    Couple c = couples[alea() % couples.size()];
    if (i % 3 == 0) c.ph = un(hommes);
    if (i % 5 == 0) c.pf = un(femmes);
    couples.insert(couples.begin() + static_cast<long>(alea() % couples.size()), c);
  }
  std::vector<int32_t> maris;
  for (const Couple& c : couples) {
    const int32_t h = P(c.nh, c.ph, "H", c.ah), f = P(c.nf, c.pf, "F", c.af);
    maris.push_back(h);
    U(h, f);
  }
  // Remarriages: some men and women in a second union, and unions without
  // one spouse.
  for (int i = 0; i < 200; ++i) {
    const int32_t h = maris[alea() % maris.size()];
    const int32_t f = i % 7 ? P(un(noms), un(femmes), "F") : 0;
    U(i % 10 ? h : 0, f);
  }
  for (int i = 0; i < 400; ++i) P(un(noms), un(hommes), i % 2 ? "H" : "F");
  Indexer("|");
  ASSERT_GE(NumeroMaxPersonne, 3000);
  const int32_t max = NumeroMaxMariage;
  const std::pair<int32_t, int32_t> plages[] = {{1, max}, {max - 300, max}, {max / 2, max / 2}};
  size_t trouvees = 0;
  for (const auto& [premiere, derniere] : plages)
    for (int niveau = 0; niveau < 4; ++niveau) {
      SCOPED_TRACE(std::to_string(premiere) + "/" + std::to_string(derniere) + " level " + std::to_string(niveau));
      const Paires attendues = doublons_test::Recherche_Litterale(premiere, derniere, niveau);
      EXPECT_EQ(Chercher(premiere, derniere, kNiveaux[niveau]).paires, attendues);
      trouvees += attendues.size();
    }
  // The planted couples are found.
  EXPECT_GT(trouvees, 500u);
}

}  // namespace
