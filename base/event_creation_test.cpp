/*
 * Exercises the creation of events for a person or a union, on a fresh base and a small table of
 * event types filled in memory. Each test makes persons and unions, creates an event, takes its
 * number from NumeroMaxEvenement, then checks the links from both sides: the event's list of
 * persons and the role held in a person's own event list. The number has to be read again after
 * each creation, since the creating functions return nothing.
 */
#include "base/event_creation.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/base_file.h"
#include "base/display_names.h"
#include "base/event_types.h"
#include "base/events.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/stores_test_support.h"
#include "common/message.h"
#include "common/packed.h"

namespace {

using stores_test::Liste;

// A new base with a few types of event and the persons the test makes.
struct Creation : stores_test::BaseNeuve {
  // The table is filled directly, without the settings store, so the tests depend on these five
  // types and not on the default list.
  Creation() {
    Ouvrir_Catalogue(testing_support::TestCataloguePath());
    const std::vector<std::vector<std::string>> types = {
        {"BIRT", "M CHIL", " HFATH", " FMOTH", "  WITN"},
        {"DEAT", "M DEAD", " HWIDR", " FWIDW"},
        {"MARR", "MHHUSB", "MFWIFE", "  WITN"},
        {"CONT", "M MAIN"},
        {"OCCU", "M MAIN", "M WITN"},
    };
    // Vider(5) gives rows 0 to 5 and row 0 stays empty, so the type at index 2, MARR, lands in row
    // 3.
    TableTypesEvenements.Vider(static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); ++i)
      for (size_t j = 0; j < types[i].size(); ++j)
        TableTypesEvenements(static_cast<int>(j), static_cast<int>(i + 1)) = types[i][j];
  }
  ~Creation() override {
    Fermer_Catalogue();
  }
  // An empty deces is an unknown death year, which counts as surviving when this person is the
  // spouse of a deceased one.
  static int32_t Personne(const std::string& sexe, const std::string& nom, const std::string& deces = "") {
    const int32_t n = ++NumeroMaxPersonne;
    ++NbPersonnesTriees;
    Ecrire_Sexe(n, sexe);
    Ecrire_Identite(n, nom + ";Jean;;;");
    Ecrire_AnneeDeces(n, deces);
    return n;
  }
  // Both directions are written: the spouses in the union, and the union in each spouse's list.
  // The search for surviving spouses starts from the person's list, so it would find nobody
  // without the second part. A spouse of 0 is unknown and has no list to extend.
  static int32_t Union(int32_t epoux, int32_t epouse, const std::string& fin = "") {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    Ecrire_AnneeFinMariage(m, fin);
    if (epoux != 0) Maj_UnionsPersonne(epoux, m, "A");
    if (epouse != 0) Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // The role of person p in event e, as its own event list holds it.
  static std::string Role(int32_t p, int32_t e) {
    for (int32_t j = 1; j <= 200; ++j) {
      const int32_t ej = Evenement_Personne(p, j);
      if (ej == 0) break;
      // The first match wins: a person linked twice to one event shows only the first role.
      if (ej == e) return Lire_RoleEvenement(p, j);
    }
    return "<absent>";
  }
};

// The child's sex, I, is neither H nor F, yet the blank sex in "M CHIL" accepts it. The parents
// come from the child's record; the role texts " HFATH" and " FMOTH" do not begin with M and play
// no part in the linking.
TEST_F(Creation, ABirthLinksTheChildThenItsKnownParents) {
  const int32_t pere = Personne("H", "Martin"), mere = Personne("F", "Durand");
  struct Cas {
    int32_t pere, mere;
  } const cas[] = {{pere, mere}, {pere, 0}, {0, mere}, {0, 0}};
  for (const Cas& c : cas) {
    const int32_t enfant = Personne("I", "Martin");
    Ecrire_Pere(enfant, c.pere);
    Ecrire_Mere(enfant, c.mere);
    Creer_EvenementPersonne(enfant, "BIRT", 20000, "  Lyon ");
    const int32_t e = NumeroMaxEvenement;
    std::vector<int32_t> attendus = {enfant};
    if (c.pere != 0) attendus.push_back(c.pere);
    if (c.mere != 0) attendus.push_back(c.mere);
    EXPECT_EQ(Lire_LiensEvenement(e), Liste(attendus));
    EXPECT_EQ(Role(enfant, e), "CHIL");
    if (c.pere != 0) {
      EXPECT_EQ(Role(c.pere, e), "FATH");
    }
    if (c.mere != 0) {
      EXPECT_EQ(Role(c.mere, e), "MOTH");
    }
  }
}

TEST_F(Creation, TheNewEventHasItsNumberTextHeaderAndPlace) {
  const int32_t p = Personne("H", "Martin");
  const std::string nom = Nom_Personne(p);
  // No row has the type INCONNU, so these three events get a place in the order but no
  // participant.
  for (int32_t jour : {10, 20, 30}) Creer_EvenementPersonne(p, "INCONNU", jour, "");
  // Reset after the three creations, so that the check below proves the fourth call sets it.
  TriEvenementsModifie = " ";
  Creer_EvenementPersonne(p, "OCCU", 25, " Rue de la Paix # 3 ");
  EXPECT_EQ(NumeroMaxEvenement, 4);
  EXPECT_EQ(NombreEvenements, 4);
  EXPECT_EQ(TriEvenements, Liste({1, 2, 4, 3})) << "in date order";
  EXPECT_EQ(TriEvenementsModifie, "1");
  EXPECT_EQ(Lire_DateEvenement(4), 25);
  // The header starts with the shifted day, here 25 + 1000000.
  EXPECT_EQ(Lire_Base(Position_Evenement(4), 4), Coder_Long(1000025));
  // The outer blanks are trimmed, and # becomes * because # marks the end of a text in the base.
  EXPECT_EQ(Lire_LieuEvenement(4), "Rue de la Paix * 3");
  EXPECT_EQ(Lire_LibelleEvenement(4), nom);
  EXPECT_EQ(Lire_TypeEvenement(4), "OCCU");
  EXPECT_EQ(Lire_PositionCommentaireEvenement(4), 0);
  EXPECT_EQ(Lire_PositionDocumentsEvenement(4), 0);
  // Two matching subject roles link the person twice.
  EXPECT_EQ(Lire_LiensEvenement(4), Liste({p, p}));
}

TEST_F(Creation, ADeathLinksTheSurvivingSpouses) {
  struct Cas {
    const char* quoi;
    std::string sexe, deces, finUnion, decesConjoint;
    bool lie;
  } const cas[] = {
      {"union ended by the death, wife died later", "H", "1850", "1850", "1862", true},
      {"union ended earlier", "H", "1850", "1840", "1862", false},
      {"union without end year", "H", "1850", "", "1862", true},
      {"wife's death year unknown", "H", "1850", "1850", "", true},
      {"wife died the same year", "H", "1850", "1850", "1850", false},
      {"wife died before", "H", "1850", "1850", "1849", false},
      {"a woman: her husband as WIDR", "F", "1850", "1850", "1870", true},
      {"a woman whose husband died the same year", "F", "1850", "1850", "1850", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const int32_t defunt = Personne(c.sexe, "Martin", c.deces);
    const int32_t conjoint = Personne(c.sexe == "H" ? "F" : "H", "Durand", c.decesConjoint);
    // Union takes the husband first, whichever of the two is the deceased.
    if (c.sexe == "H")
      Union(defunt, conjoint, c.finUnion);
    else
      Union(conjoint, defunt, c.finUnion);
    // The day 0 has no say in the choice of spouses, which rests on the years stored for the
    // persons and the union.
    Creer_EvenementPersonne(defunt, "DEAT", 0, "");
    const int32_t e = NumeroMaxEvenement;
    EXPECT_EQ(Role(defunt, e), "DEAD");
    if (c.lie) {
      EXPECT_EQ(Lire_LiensEvenement(e), Liste({defunt, conjoint}));
      EXPECT_EQ(Role(conjoint, e), c.sexe == "H" ? "WIDW" : "WIDR");
    } else {
      EXPECT_EQ(Lire_LiensEvenement(e), Liste({defunt}));
      EXPECT_EQ(Role(conjoint, e), "<absent>");
    }
  }
}

// The first union ended in 1840, not 1850, so its wife is passed over. The second has no wife and
// is skipped without ending the walk, which lets the third be reached.
TEST_F(Creation, OnlyTheWifeOfTheUnionEndedByTheDeathIsLinked) {
  const int32_t mari = Personne("H", "Martin", "1850");
  const int32_t premiere = Personne("F", "Durand", "1845"), seconde = Personne("F", "Leroy", "1862");
  Union(mari, premiere, "1840");
  Union(mari, 0, "1850");
  Union(mari, seconde, "1850");
  Creer_EvenementPersonne(mari, "DEAT", 0, "");
  EXPECT_EQ(Lire_LiensEvenement(NumeroMaxEvenement), Liste({mari, seconde}));
}

TEST_F(Creation, ASubjectRoleOfTheOtherSexLinksNobody) {
  const int32_t p = Personne("I", "Martin");
  Creer_EvenementPersonne(p, "MARR", 0, "");
  EXPECT_EQ(NumeroMaxEvenement, 1);
  EXPECT_EQ(Lire_LiensEvenement(1), "");
  EXPECT_EQ(TriEvenements, Liste({1}));
  Creer_EvenementPersonne(p, "INCONNU", 0, "");
  EXPECT_EQ(Lire_LiensEvenement(2), "");
}

TEST_F(Creation, AUnionEventLinksBothSpousesHusbandFirst) {
  const int32_t mari = Personne("H", "Martin"), femme = Personne("F", "Durand");
  const int32_t m = Union(mari, femme);
  // "M MAIN" has a blank sex, so this single role text links both spouses, the husband first.
  Creer_EvenementMariage(m, "CONT", 30000, "Paris");
  int32_t e = NumeroMaxEvenement;
  EXPECT_EQ(Lire_LiensEvenement(e), Liste({mari, femme}));
  EXPECT_EQ(Role(mari, e), "MAIN");
  EXPECT_EQ(Role(femme, e), "MAIN");
  EXPECT_EQ(Lire_LibelleEvenement(e), "Martin/Durand");
  EXPECT_EQ(Lire_LieuEvenement(e), "Paris");
  EXPECT_EQ(Lire_DateEvenement(e), 30000);

  Creer_EvenementMariage(m, "MARR", 0, "");
  e = NumeroMaxEvenement;
  EXPECT_EQ(Role(mari, e), "HUSB");
  EXPECT_EQ(Role(femme, e), "WIFE");

  // With no husband, the role HUSB has nobody to link and only the wife enters the list.
  const int32_t seul = Union(0, femme);
  Creer_EvenementMariage(seul, "MARR", 0, "");
  EXPECT_EQ(Lire_LiensEvenement(NumeroMaxEvenement), Liste({femme}));
}

}  // namespace
