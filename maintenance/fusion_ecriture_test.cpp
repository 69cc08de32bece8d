/*
 * Checks the merge of one person into another, from its text helpers up to whole merges run on a
 * test base. The text tests compare composed strings exactly. The merge tests create persons and
 * relations, fill in the window's choices by hand, run the merge and read the base back, while the
 * fixture collects the pairs and questions it hands out. The last tests interrupt the merge: one
 * full run counts the calls of a write hook, then the same saved bytes are put back and the merge
 * is stopped at a chosen call, and a dump of the base is compared with dumps from undisturbed
 * runs.
 */
#include "maintenance/fusion_ecriture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/index.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/personne.h"
#include "base/display_names.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "maintenance/unite_ecriture.h"
#include "common/edition.h"
#include "common/folding.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

using testing_support::ScriptedMessages;

namespace {

using Paires = std::vector<std::pair<int32_t, int32_t>>;

// Numbers go through the base's own coding, so the result can be compared directly with a stored
// link list. Order and repeats count: {a, b} and {b, a} give different strings.
std::string Liste(std::initializer_list<int32_t> numeros) {
  std::string s;
  for (int32_t n : numeros) s += EditionCourante().Coder_Numero(n);
  return s;
}

// ---- the composed texts ----

TEST(TextesFusion, KeywordLines) {
  // Markers and codes are parallel and start at index 1. The blank marker at 3 closes the list, so
  // the code at 4 must not appear in any result.
  const std::string codes[11] = {"", "&", "%", " ", "#"};
  const std::string libelles[11] = {"", "CHR", "OCCU", "", "NEVER"};
  // Day and month, year, text, then the expected line. The year fills four columns: "185" gets one
  // blank after it, and a missing year leaves four blanks, so "Saint Jean" alone gives one
  // separator, four blanks and one more separator before its marker.
  struct Cas {
    const char *d1, *d2, *d3, *ligne;
  } const cas[] = {
      {"", "185", "", "CHR 185 \r\n"},
      {"", "1850", "", "CHR 1850\r\n"},
      {"12/3", "1850", "", "CHR 12/3/1850\r\n"},
      {"", "", "Saint Jean", "CHR      &Saint.Jean\r\n"},
      {"ABT", "1850", "Paris", "CHR ABT 1850 &Paris\r\n"},
      // Not a date with its year: written apart.
      {"31/2", "1850", "", "CHR 31/2 1850\r\n"},
      {"12/3", "", "", "CHR 12/3     \r\n"},
      {"", "", "", ""},
  };
  // The date order decides whether 12/3 with 1850 joins into 12/3/1850. It is a global setting, so
  // the test fixes it and puts the former value back at the end.
  const std::string ordre = OrdreDate;
  OrdreDate = "dd/mm/yyyy";
  for (const Cas& c : cas) {
    TableDonneesFusion t{};
    // Row 0 is unused, hence the empty first string in front of the three values.
    t[1] = {"", c.d1, c.d2, c.d3};
    // Keyword 4 follows the blank marker that ends the list.
    t[4] = {"", "", "1900", "X"};
    EXPECT_EQ(Lignes_MotsCles(t, codes, libelles), c.ligne) << c.d1 << "|" << c.d2 << "|" << c.d3;
  }
  // Two keywords with different rows filled: lines come out in keyword order, and a text without a
  // year keeps its blank year columns.
  TableDonneesFusion t{};
  t[1] = {"", "", "1850", ""};
  t[2] = {"", "", "", "Laboureur"};
  EXPECT_EQ(Lignes_MotsCles(t, codes, libelles), "CHR 1850\r\nOCCU      %Laboureur\r\n");
  OrdreDate = ordre;
}

// With the setting at "0" the blank inside the first name becomes a dot, at "1" it stays. An
// absent place leaves out its marker too, and a surname of blanks writes no key, so the line
// shrinks to its CR LF.
TEST(TextesFusion, TheLineOfTypedValues) {
  const std::string avant = MotClePrenom;
  MotClePrenom = "0";
  EXPECT_EQ(Ligne_Valeurs("Dupont", "Jean Marie", "Saint Malo", ""),
            "|" + Calculer_CleNom("Dupont") + " \xB6Jean.Marie $Saint.Malo \r\n");
  MotClePrenom = "1";
  EXPECT_EQ(Ligne_Valeurs("Dupont", "Jean Marie", "", "Brest"),
            "|" + Calculer_CleNom("Dupont") + " \xB6Jean Marie ~Brest \r\n");
  EXPECT_EQ(Ligne_Valeurs("  ", "", "", ""), "\r\n");
  MotClePrenom = avant;
}

TEST(TextesFusion, NoteJoin) {
  EXPECT_EQ(Joindre_Notes("Premier. ", "Second."), "Premier. Second.");
  // This document ends with CR LF after its closing brace and the next one does not. The join must
  // find the brace behind the line end, drop it, and keep the second text only from \pard on, so
  // that a single header and a single final brace remain.
  const std::string a = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Un\\par\r\n}\r\n";
  const std::string b = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Deux\\par\r\n}";
  EXPECT_EQ(Joindre_Notes(a, b), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Un\\par\r\n\\pard Deux\\par\r\n}");
  // Three documents become one.
  EXPECT_EQ(Joindre_Notes(a, Joindre_Notes(a, b)),
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Un\\par\r\n\\pard Un\\par\r\n\\pard Deux\\par\r\n}");
  // A first group that does not close: the texts stay as they are joined.
  const std::string ouvert = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}\\pard Deux";
  // In the second text three braces open and one closes, so its font table never ends and there is
  // no point where the header could be cut off.
  EXPECT_EQ(Joindre_Notes(a, ouvert), a + ouvert);
}

// ---- the merge ----

class Fusion : public persons_test::BaseTest {
 protected:
  // Blank markers leave no keyword defined, so a person or union text holds keyword lines only in
  // a test that sets a marker and a code itself.
  void SetUp() override {
    BaseTest::SetUp();
    for (int i = 1; i <= 10; ++i) {
      CodesDonneesIndividu[i] = CodesDonneesMariage[i] = " ";
      AffichageDonneesIndividu[i] = AffichageDonneesMariage[i] = " ";
      LibellesDonneesIndividu[i] = LibellesDonneesMariage[i] = "";
    }
    // Ranks come from a real search of the person order here, because the merge moves persons
    // within it. TearDown puts back the plain rule where a number in range is its own rank.
    RangDansOrdre = [](int32_t n) { return Chercher_RangPersonne(n); };
  }
  void TearDown() override {
    RangDansOrdre = [](int32_t n) { return n >= 1 && n <= NumeroMaxPersonne ? n : 0; };
    // A failed ASSERT leaves the test body at once, perhaps with a hook still set. Clearing it
    // here keeps it from counting, raising or killing in the next test.
    AvantEcritureDisque = nullptr;
    BaseTest::TearDown();
  }
  // A person in the person order.
  static int32_t P(const std::string& identite, const std::string& sexe = "H", const std::string& annee = "",
                   int32_t pere = 0, int32_t mere = 0) {
    // The count is lowered while the rank is sought and the person inserted, then raised again, so
    // the search covers the order without the newcomer and the two steps cancel out. Parents are
    // given by number, so they have to be created before their child.
    const int32_t n = Personne_Essai(identite, sexe, annee, pere, mere);
    --NbPersonnesTriees;
    Maj_TriPersonnes(Calculer_RangInsertion(n), n, "A");
    ++NbPersonnesTriees;
    TriPersonnesModifie = "1";
    return n;
  }
  // Everything else keeps its default: person 1's values, no father or mother choice, and empty
  // union and child lists. A test sets just the choices it is about.
  EntreesFusion Entrees(int32_t a, int32_t b) {
    EntreesFusion e;
    e.personne1 = a;
    e.personne2 = b;
    return e;
  }
  // Runs the merge with both callbacks recorded in the fixture. The records add up over several
  // merges in one test; a test that repeats merges and looks at them has to clear them.
  ResultatFusion Fusionner(const EntreesFusion& e, bool oui = true) {
    return Maj_Fusion(
        e, [this](int32_t a, int32_t b) { paires.emplace_back(a, b); },
        [this, oui](const std::string& texte) {
          // No save may run while the question waits for the user.
          EXPECT_TRUE(Unite_EnCours());
          questions.push_back(texte);
          return oui;
        });
  }
  // Ranks start at 1 and a 0 marks the end of the list, so the result keeps the stored order and
  // shows a child listed twice as two entries.
  static std::vector<int32_t> Enfants(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Enfant_Personne(p, k) != 0; ++k) v.push_back(Enfant_Personne(p, k));
    return v;
  }
  static std::vector<int32_t> Unions(int32_t p) {
    std::vector<int32_t> v;
    for (int32_t k = 1; Union_Personne(p, k) != 0; ++k) v.push_back(Union_Personne(p, k));
    return v;
  }
  // Scans every rank instead of searching by name, so it finds a person even if the order is no
  // longer sorted.
  static bool Dans_Ordre(int32_t p) {
    for (int32_t k = 1; k <= NbPersonnesTriees; ++k)
      if (Personne_Triee(k) == p) return true;
    return false;
  }
  // Person 2's number stays in use as an empty record. Each list and field is read on its own,
  // because a single one left behind would still tie other records to a person who is gone.
  static void Emptied(int32_t p2) {
    EXPECT_EQ(Lire_TextePersonne(p2), "");
    EXPECT_EQ(Lire_Nom(p2), "");
    EXPECT_EQ(Lire_Pere(p2), 0);
    EXPECT_EQ(Lire_Mere(p2), 0);
    EXPECT_EQ(Lire_UnionsPersonne(p2), "");
    EXPECT_EQ(Lire_EnfantsPersonne(p2), "");
    EXPECT_EQ(Lire_EvenementsPersonne(p2), "");
    EXPECT_EQ(Lire_LiensPersonne(p2), "");
    EXPECT_EQ(Lire_DocumentsPersonne(p2), "");
    EXPECT_FALSE(Dans_Ordre(p2));
    EXPECT_EQ(Personne_Valide(p2), 0);
  }

  Paires paires;
  std::vector<std::string> questions;
};

// Both persons have the father f, so his frame is off and choosing "both" proposes nothing for
// him. His list held a and b and must end with a alone: removing person 2 must not remove person 1
// with it.
TEST_F(Fusion, TheSameFatherMakesNoPairAndPerson1StaysHisChild) {
  const int32_t f = P("PERE;Paul;;;"), m1 = P("MERE;Anne;;;", "F"), m2 = P("AUTRE;Rose;;;", "F");
  const int32_t a = P("DUPONT;Jean;;;", "H", "1850", f, m1), b = P("DUPONT;Jean;;;", "H", "1850", f, m2);
  const int32_t triees = NbPersonnesTriees;
  EntreesFusion e = Entrees(a, b);
  e.pere = 2;
  e.cadrePere = false;
  e.mere = 2;
  e.cadreMere = true;
  ASSERT_EQ(Fusionner(e).issue, IssueFusion::Ecrite);
  EXPECT_EQ(Lire_Pere(a), f);
  EXPECT_EQ(Enfants(f), (std::vector<int32_t>{a}));
  // The two mothers differ: proposed as a pair, each keeps her own child list.
  EXPECT_EQ(paires, (Paires{{m1, m2}}));
  EXPECT_EQ(Lire_Mere(a), m1);
  EXPECT_TRUE(Enfants(m2).empty());
  EXPECT_EQ(NbPersonnesTriees, triees - 1);
  Emptied(b);
}

// The father choice stays at -1, nothing selected, yet the father moves: with none on person 1's
// side there is nothing to choose between.
TEST_F(Fusion, OnlyPerson2WithAFatherGivesHimToPerson1) {
  const int32_t f = P("PERE;Paul;;;");
  const int32_t a = P("DUPONT;Jean;;;"), b = P("DUPONT;Jean;;;", "H", "", f);
  ASSERT_EQ(Fusionner(Entrees(a, b)).issue, IssueFusion::Ecrite);
  EXPECT_EQ(Lire_Pere(a), f);
  EXPECT_EQ(Enfants(f), (std::vector<int32_t>{a}));
  EXPECT_TRUE(paires.empty());
}

// Sex "I" is undetermined. Person 1 takes over the very place person 2 held in the couple, so in
// the second case a, of sex H, ends as the wife while the husband stays. In the first case a takes
// the sex H from person 2.
TEST_F(Fusion, UnmatchedUnionsMoveWithPerson1InPerson2sPlace) {
  struct Cas {
    const char *sexe1, *sexe2;
    bool mari;  // person 2 was the husband
    const char* sexeApres;
  } const cas[] = {
      {"I", "H", true, "H"},
      // Person 2 of undetermined sex, the wife: her husband stays.
      {"H", "I", false, "H"},
      {"F", "I", false, "F"},
  };
  for (const Cas& c : cas) {
    const int32_t a = P("DURAND;Claude;;;", c.sexe1), b = P("DURAND;Claude;;;", c.sexe2);
    const int32_t autre = P("MARTIN;Dominique;;;", c.mari ? "F" : "H");
    const int32_t u = c.mari ? Union_Essai(b, autre, "1870") : Union_Essai(autre, b, "1870");
    EntreesFusion e = Entrees(a, b);
    // A 0 in column 1 says that the union matches none of person 1's. The four choice lists grow
    // together with this one, so that row 1 means the same union in all of them.
    e.unionsAppariees.push_back({0, 0, u, 0, 0});
    e.choixDate.push_back(0);
    e.choixLieu.push_back(0);
    e.choixTexte.push_back(0);
    e.choixMots.push_back({});
    ASSERT_EQ(Fusionner(e).issue, IssueFusion::Ecrite);
    EXPECT_EQ(Lire_Sexe(a), c.sexeApres) << c.sexe1 << c.sexe2;
    EXPECT_EQ(Lire_Epoux(u), c.mari ? a : autre) << c.sexe1 << c.sexe2;
    EXPECT_EQ(Lire_Epouse(u), c.mari ? autre : a) << c.sexe1 << c.sexe2;
    EXPECT_EQ(Lire_AnneeDebutMariage(u), "1870");
    EXPECT_EQ(Unions(a), (std::vector<int32_t>{u}));
    EXPECT_EQ(Unions(autre), (std::vector<int32_t>{u}));
    Emptied(b);
  }
}

TEST_F(Fusion, MatchedUnionsMergeTheirTextsAndEstimateTheChildrensBirthYears) {
  // Union u1 has no date and u2 has 1850; the date choice 1 brings 1850 into u1. That gives a year
  // for the undated children c1 and c3, while c2, born in 1855, is not asked about.
  const int32_t a = P("DUPONT;Jean;;;", "H", "1820"), b = P("DUPONT;Jean;;;", "H", "1820");
  const int32_t w1 = P("MARTIN;Marie;;;", "F"), w2 = P("MARTIN;Marie;;;", "F");
  const int32_t u1 = Union_Essai(a, w1), u2 = Union_Essai(b, w2, "1850");
  const int32_t c1 = P("DUPONT;Louis;;;3/4", "H", "", a, w1), c2 = P("DUPONT;Pierre;;;", "H", "1855", b, w2);
  const int32_t c3 = P("DUPONT;Luc;;;", "H", "", b, w2);
  // Read before the merge, since the question must show the child as he stood before his birth
  // year was written.
  const std::string nom1 = Nom_Personne(c1);
  EntreesFusion e = Entrees(a, b);
  e.unionsAppariees.push_back({0, u1, u2, w1, w2});
  e.choixDate.push_back(1);
  e.choixLieu.push_back(0);
  e.choixTexte.push_back(2);
  e.choixMots.push_back({});
  e.enfantsApparies.push_back({0, 0, c2});
  e.enfantsApparies.push_back({0, 0, c3});
  ASSERT_EQ(Fusionner(e).issue, IssueFusion::Ecrite);
  EXPECT_EQ(paires, (Paires{{w1, w2}}));
  EXPECT_EQ(Lire_AnneeDebutMariage(u1), "1850");
  // Neither day, place, keyword nor notes: the union text is empty.
  EXPECT_EQ(Lire_TexteMariage(u1), "");
  EXPECT_EQ(Lire_Epoux(u2), 0);
  EXPECT_EQ(Lire_Epouse(u2), 0);
  EXPECT_EQ(Lire_AnneeDebutMariage(u2), "");
  EXPECT_EQ(Unions(w2), std::vector<int32_t>{});
  EXPECT_EQ(Unions(a), (std::vector<int32_t>{u1}));
  // Each undated child of the two unions is asked about, by name and year.
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "M981 " + nom1 + " 1850");
  // The estimate is the union's year with the code AFT, "after". The day of death given at
  // creation must survive the rewriting of the birth date.
  EXPECT_EQ(Lire_AnneeNaissance(c1), "1850");
  EXPECT_EQ(Lire_JourNaissanceCode(c1), "AFT");
  EXPECT_EQ(Lire_JourDecesCode(c1), "3/4");
  EXPECT_EQ(Lire_AnneeNaissance(c3), "1850");
  EXPECT_TRUE(Dans_Ordre(c1));
  EXPECT_TRUE(Dans_Ordre(c3));
  // The moved children: person 1 in person 2's place, in birth-year order.
  EXPECT_EQ(Lire_Pere(c2), a);
  EXPECT_EQ(Lire_Pere(c3), a);
  EXPECT_EQ(Enfants(a).size(), 3u);
  Emptied(b);
}

// A union of person 2 with person 1 is dropped, whether the window lists it
// as a union to move or as matched with itself, and leaves both lists.
TEST_F(Fusion, AUnionOfTheTwoPersonsWithEachOtherIsDropped) {
  // The dropped union carries a year and a place, so a record only partly emptied would show. The
  // second union, with t, proves that nothing else leaves the list of person 1.
  for (const bool appariee : {false, true}) {
    SCOPED_TRACE(appariee ? "matched with itself" : "to move");
    const int32_t h = P("DUPONT;Claude;;;"), w = P("DUPONT;Claude;;;", "I"), t = P("MARTIN;Rose;;;", "F");
    const int32_t u = Union_Essai(h, w, "1860", "", " @Lyon \r\n"), autre = Union_Essai(h, t);
    EntreesFusion e = Entrees(h, w);
    e.unionsAppariees.push_back({0, appariee ? u : 0, u, 0, 0});
    e.choixDate.push_back(1);
    e.choixLieu.push_back(1);
    e.choixTexte.push_back(1);
    e.choixMots.push_back({});
    ASSERT_EQ(Fusionner(e).issue, IssueFusion::Ecrite);
    EXPECT_EQ(Unions(h), std::vector<int32_t>{autre});
    EXPECT_EQ(Lire_Epoux(u), 0);
    EXPECT_EQ(Lire_Epouse(u), 0);
    EXPECT_EQ(Lire_TexteMariage(u), "");
    EXPECT_EQ(Lire_AnneeDebutMariage(u), "");
    Emptied(w);
  }
}

// A child of both persons keeps person 1 as its parent once, in the field
// of his sex after the merge, and is listed once among his children.
TEST_F(Fusion, AChildOfBothPersonsKeepsPerson1Once) {
  // The third case is the telling one: the child has b as father and a as mother, a becomes H
  // through the merge, and so must move to the father's field, leaving the mother's at 0.
  const struct Cas {
    const char *sexe1, *sexe2;
    bool premierPere;  // person 1 in the father's field, person 2 in the mother's
    bool pereApres;
  } cas[] = {
      {"H", "I", true, true},
      {"F", "I", false, false},
      // Person 1 takes person 2's sex: from the mother's field to the father's.
      {"I", "H", false, true},
      {"I", "I", false, false},
      {"I", "I", true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.sexe1) + c.sexe2 + (c.premierPere ? " father" : " mother"));
    const int32_t a = P("DUPONT;Claude;;;", c.sexe1), b = P("DUPONT;Claude;;;", c.sexe2);
    const int32_t enfant = c.premierPere ? P("DUPONT;Paul;;;", "H", "", a, b) : P("DUPONT;Paul;;;", "H", "", b, a);
    EntreesFusion e = Entrees(a, b);
    e.enfantsApparies.push_back({0, 0, enfant});
    ASSERT_EQ(Fusionner(e).issue, IssueFusion::Ecrite);
    EXPECT_EQ(Lire_Pere(enfant), c.pereApres ? a : 0);
    EXPECT_EQ(Lire_Mere(enfant), c.pereApres ? 0 : a);
    EXPECT_EQ(Enfants(a), std::vector<int32_t>{enfant});
    Emptied(b);
  }
}

// Because c2 is matched with c1, it is not moved to person 1: it loses its mother, and the pair is
// left for a later merge of the two children.
TEST_F(Fusion, AMatchedChildIsProposedAndDetached) {
  const int32_t a = P("DUPONT;Jean;;;", "F"), b = P("DUPONT;Jean;;;", "F");
  const int32_t c1 = P("X;A;;;", "H", "1850", 0, a), c2 = P("X;A;;;", "H", "1850", 0, b);
  EntreesFusion e = Entrees(a, b);
  e.enfantsApparies.push_back({0, c1, c2});
  ASSERT_EQ(Fusionner(e).issue, IssueFusion::Ecrite);
  EXPECT_EQ(paires, (Paires{{c1, c2}}));
  EXPECT_EQ(Lire_Mere(c2), 0);
  EXPECT_EQ(Enfants(a), (std::vector<int32_t>{c1}));
}

TEST_F(Fusion, EveryEventLinkAndDocumentMoves) {
  const int32_t a = P("DUPONT;Jean;;;"), b = P("DUPONT;Jean;;;"), o = P("AMI;Paul;;;");
  // Two links to the same person with different codes: after the merge both must still be there,
  // in the same order, and not be folded into one.
  Maj_LiensPersonne(o, b, "GODF", "A");
  Maj_LiensPersonne(o, b, "WITN", "A");
  Maj_LiensPersonne(b, o, "GODS", "A");
  Maj_LiensPersonne(a, b, "FRIE", "A");
  Maj_LiensPersonne(b, a, "FRIE", "A");
  // 250 events of person 2, the first shared with person 1.
  for (int32_t ev = 1; ev <= 250; ++ev) {
    Evenement(ev, 30000 + ev, "BIRT", "e" + std::to_string(ev));
    Ecrire_LiensEvenement(ev, ev == 1 ? Liste({a, b}) : Liste({o, b}));
    Maj_EvenementsPersonne(b, ev, "WITN", "A");
  }
  // Event 1 now stands in both persons' lists with different roles. Lists are joined without
  // removing doubles, so person 1 ends with 1 + 250 = 251 entries, and the event's own links name
  // him twice.
  Maj_EvenementsPersonne(a, 1, "CHIL", "A");
  Document(1, "Acte", "TXT");
  Document(2, "Photo", "JPG");
  Maj_DocumentsPersonne(b, 1, "A");
  Maj_DocumentsPersonne(b, 2, "A");
  ASSERT_EQ(Fusionner(Entrees(a, b)).issue, IssueFusion::Ecrite);
  int32_t evenements = 0;
  for (int32_t k = 1; Evenement_Personne(a, k) != 0; ++k) ++evenements;
  EXPECT_EQ(evenements, 251);
  EXPECT_EQ(Lire_LiensEvenement(1), Liste({a, a}));
  for (int32_t ev = 2; ev <= 250; ++ev) ASSERT_EQ(Lire_LiensEvenement(ev), Liste({o, a})) << ev;
  // The stored role of person 2 goes with the event.
  for (int32_t k = 1; Evenement_Personne(a, k) != 0; ++k)
    if (Evenement_Personne(a, k) == 250) {
      EXPECT_EQ(Lire_RoleEvenement(a, k), "WITN");
    }
  EXPECT_EQ(Document_Personne(a, 1), 1);
  EXPECT_EQ(Document_Personne(a, 2), 2);
  // Both links of the friend to person 2 now name person 1; the links
  // between the two persons are gone.
  ASSERT_EQ(Lien_Personne(o, 1), a);
  ASSERT_EQ(Lien_Personne(o, 2), a);
  EXPECT_EQ(Lire_CodeLien(o, 1), "GODF");
  EXPECT_EQ(Lire_CodeLien(o, 2), "WITN");
  EXPECT_EQ(Lien_Personne(o, 3), 0);
  EXPECT_EQ(Lien_Personne(a, 1), o);
  EXPECT_EQ(Lire_CodeLien(a, 1), "GODS");
  EXPECT_EQ(Lien_Personne(a, 2), 0);
  Emptied(b);
}

// A link between the two persons goes in either direction, also when the
// other person had no link back; the other links of person 1 stay in their
// order.
TEST_F(Fusion, LinksBetweenTheTwoPersonsGo) {
  const struct Cas {
    const char* quoi;
    bool deUnADeux, deDeuxAUn;
  } cas[] = {{"person 1 to person 2 only", true, false},
             {"person 2 to person 1 only", false, true},
             {"both ways", true, true}};
  // The link to b is added between the links to o and q, so dropping it leaves a gap in the
  // middle: q has to move up to rank 2 with its own code.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const int32_t a = P("DUPONT;Jean;;;"), b = P("DUPONT;Jean;;;"), o = P("AMI;Paul;;;"), q = P("AMI;Luc;;;");
    Maj_LiensPersonne(a, o, "GODF", "A");
    if (c.deUnADeux) Maj_LiensPersonne(a, b, "FRIE", "A");
    Maj_LiensPersonne(a, q, "WITN", "A");
    if (c.deDeuxAUn) Maj_LiensPersonne(b, a, "FRIE", "A");
    ASSERT_EQ(Fusionner(Entrees(a, b)).issue, IssueFusion::Ecrite);
    EXPECT_EQ(Lien_Personne(a, 1), o);
    EXPECT_EQ(Lire_CodeLien(a, 1), "GODF");
    EXPECT_EQ(Lien_Personne(a, 2), q);
    EXPECT_EQ(Lire_CodeLien(a, 2), "WITN");
    EXPECT_EQ(Lien_Personne(a, 3), 0);
    Emptied(b);
  }
}

TEST_F(Fusion, ThePersonTextIsComposedFromTheChoices) {
  CodesDonneesIndividu[1] = "%";
  LibellesDonneesIndividu[1] = "OCCU";
  const int32_t a = P("DUPONT;Jean;Pierre;1/2;"), b = P("DUPOND;Jean Marie;Paul;;5/6");
  // The first line of a person text is the composed one and the notes follow it. "ancien" must
  // therefore vanish, and person 2's empty first line must add nothing.
  Ecrire_TextePersonne(a, "ancien\r\nNotes un.");
  Ecrire_TextePersonne(b, "\r\nNotes deux.");
  Ecrire_AnneeNaissance(b, "1851");
  Ecrire_AnneeDeces(b, "1900");
  // The merge overwrites both texts, so the expected notes are taken beforehand.
  const std::string notes = Lire_NotesPersonne(a) + Lire_NotesPersonne(b);
  EntreesFusion e = Entrees(a, b);
  e.nom = 0;
  e.prenom = 1;
  // Person 2's first name wins, so "Jean" becomes the other first names and replaces "Pierre".
  e.autresPrenomsDuPrenom = true;
  e.dateNaissance = 1;
  e.dateDeces = 1;
  e.texte = 2;
  e.donneesRetenues[1] = {"", "", "1870", "Laboureur"};
  const ResultatFusion r = Fusionner(e);
  ASSERT_EQ(r.issue, IssueFusion::Ecrite);
  EXPECT_TRUE(r.anneeNaissanceModifiee);
  EXPECT_EQ(Lire_Nom(a), "DUPONT");
  EXPECT_EQ(Lire_Prenom(a), "Jean Marie");
  EXPECT_EQ(Lire_AutresPrenoms(a), "Jean");
  // Choosing person 2's birth date takes all of it: his empty day clears the 1/2 of person 1, and
  // his year 1851 comes with it.
  EXPECT_EQ(Lire_JourNaissanceCode(a), "");
  EXPECT_EQ(Lire_JourDecesCode(a), "5/6");
  EXPECT_EQ(Lire_AnneeNaissance(a), "1851");
  EXPECT_EQ(Lire_AnneeDeces(a), "1900");
  EXPECT_EQ(Lire_TextePersonne(a),
            Ligne_Valeurs("DUPONT", "Jean Marie", "", "") + "OCCU 1870 %Laboureur\r\n" + notes);
  EXPECT_EQ(notes.substr(0, 9), "Notes un.");
  EXPECT_TRUE(Dans_Ordre(a));
}

// ---- one unit of the base ----

// Every record of the base as the program reads it.
std::string Etat() {
  // Reads the open base through the program's own readers. Called before and after a reopening, it
  // compares what memory holds with what the disk holds.
  std::string s = Lire_Base(1, kTailleEntete) + RepertoireMotsCles;
  for (int32_t n = 1; n <= NumeroMaxPersonne; ++n)
    s += Personne::Lire_Fiche(n) + "|" + Lire_TextePersonne(n) + "|" + Lire_Nom(n) + Lire_UnionsPersonne(n) +
         Lire_EnfantsPersonne(n) + Lire_LiensPersonne(n) + Lire_EvenementsPersonne(n) + Lire_DocumentsPersonne(n);
  for (int32_t m = 1; m <= NumeroMaxMariage; ++m) s += Mariage::Lire_Fiche(m) + Lire_TexteMariage(m);
  for (int32_t ev = 1; ev <= NumeroMaxEvenement; ++ev) s += Lire_LiensEvenement(ev);
  for (int32_t k = 1; k <= NbPersonnesTriees; ++k) s += std::to_string(Personne_Triee(k)) + ",";
  return s;
}

// Adds a base that touches every kind of record a merge writes, with the matching choices in
// entrees_. Each test calls Construire itself before it takes its copy of the file.
class UniteFusion : public Fusion {
 protected:
  // Two persons with parents, two unions each (one matched), children,
  // 250 events, links and documents, saved.
  void Construire() {
    const int32_t f = P("PERE;Paul;;;"), m = P("MERE;Anne;;;", "F"), f2 = P("PERE;Pol;;;");
    a_ = P("DUPONT;Jean;;;", "H", "1820", f, m);
    b_ = P("DUPONT;Jean;;;", "H", "", f2, m);
    const int32_t w1 = P("MARTIN;Marie;;;", "F"), w2 = P("MARTIN;Marie;;;", "F"), w3 = P("DURAND;Rose;;;", "F");
    const int32_t u1 = Union_Essai(a_, w1, "", "", "12/5 @Paris \r\n"), u2 = Union_Essai(b_, w2, "1850");
    const int32_t u3 = Union_Essai(b_, w3, "1860");
    const int32_t c1 = P("DUPONT;Louis;;;", "H", "", a_, w1), c2 = P("DUPONT;Luc;;;", "H", "", b_, w2);
    const int32_t o = P("AMI;Paul;;;");
    Maj_LiensPersonne(o, b_, "GODF", "A");
    Maj_LiensPersonne(b_, o, "GODS", "A");
    for (int32_t ev = 1; ev <= 250; ++ev) {
      Evenement(ev, 30000 + ev, "BIRT", "e");
      Ecrire_LiensEvenement(ev, Liste({o, b_}));
      Maj_EvenementsPersonne(b_, ev, "WITN", "A");
    }
    Document(1, "Acte", "TXT");
    Maj_DocumentsPersonne(b_, 1, "A");
    entrees_ = Entrees(a_, b_);
    entrees_.pere = 2;
    entrees_.cadrePere = true;
    entrees_.mere = 2;
    // Row 0 is the unused one. Row 1 merges u2 into u1 and proposes the two wives, row 2 moves u3
    // as it is. The lists below have three entries for the same reason.
    entrees_.unionsAppariees = {{}, {0, u1, u2, w1, w2}, {0, 0, u3, 0, 0}};
    entrees_.choixDate = {0, 1, 0};
    entrees_.choixLieu = {0, 0, 0};
    entrees_.choixTexte = {0, 2, 0};
    entrees_.choixMots.resize(3);
    entrees_.enfantsApparies = {{}, {0, 0, c2}};
    (void)c1;
    ASSERT_TRUE(Enregistrer_Base());
  }

  int32_t a_ = 0, b_ = 0;
  EntreesFusion entrees_;
};

int g_points = 0;
int g_arret = 0;
// SIGKILL cannot be caught: no destructor runs and no buffer is flushed, as in a crash. With
// g_arret at 0 the test never matches, since the counter is raised to 1 before the first
// comparison, and the function only counts.
void Compter() {
  if (++g_points == g_arret) ::kill(::getpid(), SIGKILL);
}
// Here the process lives on, so the merge's own way back is exercised. The counter moves past
// g_arret, so the error comes once and does not strike again while the base is being restored.
void Erreur_AuPoint() {
  if (++g_points == g_arret) vb::Raise(61);
}

TEST_F(UniteFusion, AnErrorPartWayPutsTheBaseBackAsItWasBefore) {
  Construire();
  const std::string avant = Etat();
  // The bytes of the saved base, the common starting point of every round below.
  const std::string octets = testing_support::ReadFile(CheminBase);
  // The whole merge once, counting its writes.
  g_points = 0;
  g_arret = 0;
  AvantEcritureDisque = Compter;
  ASSERT_EQ(Fusionner(entrees_).issue, IssueFusion::Ecrite);
  AvantEcritureDisque = nullptr;
  const int points = g_points;
  // The loop stops at points 1 to 100; with fewer points in a merge, the later rounds would run to
  // the end and prove nothing.
  ASSERT_GT(points, 100);
  const std::string apres = Etat();
  ASSERT_NE(apres, avant);
  for (int k = 1; k <= 100; ++k) {
    FichierBase().Close();
    testing_support::WriteFile(CheminBase, octets);
    // The journal of the round before belongs to other contents of the file, so it goes before the
    // base is opened on the restored bytes.
    if (vb::FileExists(CheminJournal)) vb::Kill(CheminJournal);
    ASSERT_TRUE(Ouvrir_Base());
    ASSERT_EQ(Etat(), avant);
    paires.clear();
    g_points = 0;
    g_arret = k;
    AvantEcritureDisque = Erreur_AuPoint;
    ScriptedMessages messages;
    messages.ExpectMsgBox("");
    const ResultatFusion r = Fusionner(entrees_);
    AvantEcritureDisque = nullptr;
    // An early point falls in the save before the merge and a later one in the merge itself, so
    // the issue may be either of the two failures.
    EXPECT_NE(r.issue, IssueFusion::Ecrite) << k;
    EXPECT_FALSE(Unite_EnCours());
    ASSERT_EQ(Etat(), avant) << "in memory, error at write " << k;
    FichierBase().Close();
    ASSERT_TRUE(Ouvrir_Base());
    ASSERT_EQ(Etat(), avant) << "on disk, error at write " << k;
  }
}

// The save that comes before the merge fails (a full disk): the merge is
// not made, and the changes not yet saved stay in the open base, which a
// later save keeps.
TEST_F(UniteFusion, AFailedSaveBeforeTheMergeKeepsTheChangesNotYetSaved) {
  Construire();
  // Changed after the last save, so this person exists only in the open base when the merge
  // starts.
  const int32_t nouvelle = P("NOUVEAU;Pierre;;;");
  Ecrire_TextePersonne(nouvelle, std::string(3000, 't'));
  ScriptedMessages messages;
  messages.ExpectMsgBox("M1339");
  ResultatFusion r;
  {
    // The limit lasts only to the closing brace. It is lower than the 3000 characters of the new
    // text, and it must be gone before the save further down, which has to succeed.
    testing_support::FileSizeLimit plein(1024);
    r = Fusionner(entrees_);
  }
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_NE(r.issue, IssueFusion::Ecrite);
  EXPECT_FALSE(Unite_EnCours());
  // Nothing merged, nothing lost.
  EXPECT_EQ(Lire_Nom(b_), "DUPONT");
  EXPECT_EQ(Lire_Nom(nouvelle), "NOUVEAU");
  ASSERT_TRUE(Enregistrer_Base());
  // Reopening shows that the later save really carried the pending changes to the disk.
  FichierBase().Close();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Nom(nouvelle), "NOUVEAU");
  EXPECT_TRUE(Lire_TextePersonne(nouvelle) == std::string(3000, 't'));
  EXPECT_EQ(Lire_Nom(b_), "DUPONT");
}

TEST_F(UniteFusion, AMergeKilledAnywhereReopensBeforeOrAfterIt) {
  Construire();
  // Closed before the copy and again before the rounds, so that no open file of this process is
  // shared with the children.
  FichierBase().Close();
  const std::string octets = testing_support::ReadFile(CheminBase);
  ASSERT_TRUE(Ouvrir_Base());
  const std::string avant = Etat();
  g_points = 0;
  g_arret = 0;
  AvantEcritureDisque = Compter;
  ASSERT_EQ(Fusionner(entrees_).issue, IssueFusion::Ecrite);
  AvantEcritureDisque = nullptr;
  const int points = g_points;
  const std::string apres = Etat();
  FichierBase().Close();
  BaseOuverte.clear();
  int nouvelles = 0;
  // Every point of the first hundred and of the last twenty (the final
  // save), one in seven between them, and the run that is not stopped.
  std::vector<int> arrets;
  // With 300 points, for example, the stops are 1 to 100, the multiples of 7 from 105 to 273, and
  // 280 to 301: 147 runs, the last of which is not killed.
  for (int k = 1; k <= points + 1; ++k)
    if (k <= 100 || k >= points - 20 || k % 7 == 0) arrets.push_back(k);
  for (int k : arrets) {
    testing_support::WriteFile(CheminBase, octets);
    if (vb::FileExists(CheminJournal)) vb::Kill(CheminJournal);
    const EntreesFusion entrees = entrees_;
    pid_t pid = ::fork();
    if (pid == 0) {
      // The child inherits the settings in memory but opens the base itself. It leaves through
      // _exit, so the test framework's cleanup does not run twice; 3 means the base did not open,
      // 5 that the merge was not written.
      if (!Ouvrir_Base()) ::_exit(3);
      g_points = 0;
      g_arret = k;
      AvantEcritureDisque = Compter;
      const ResultatFusion r = Maj_Fusion(entrees, [](int32_t, int32_t) {}, [](const std::string&) { return true; });
      ::_exit(r.issue == IssueFusion::Ecrite ? 0 : 5);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    const bool tue = WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL;
    // Also proves that each child reaches the same number of points as the counting run: one fewer
    // and the last stop would not kill it, one more and the free run would be killed.
    ASSERT_EQ(tue, k <= points) << k;
    if (!tue) {
      EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << WEXITSTATUS(statut);
    }
    // Opening after the kill is where an interrupted save is settled, so the state is read only
    // after it.
    ASSERT_TRUE(Ouvrir_Base()) << k;
    const std::string etat = Etat();
    FichierBase().Close();
    BaseOuverte.clear();
    ASSERT_TRUE(etat == avant || etat == apres) << "killed at point " << k << " of " << points;
    if (etat == apres) ++nouvelles;
  }
  // Without this, a merge that never reached the disk would pass every round as "before".
  EXPECT_GE(nouvelles, 1);
}

}  // namespace
