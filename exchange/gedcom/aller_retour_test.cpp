// A base written by the whole-base export and read back by the import.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "base/orders.h"
#include "common/packed.h"
#include "exchange/gedcom/export_test_support.h"
#include "exchange/gedcom/exporter_gedcom.h"
#include "exchange/gedcom/exporter_geneanet.h"
#include "exchange/selection_export.h"
#include "exchange/gedcom/import_test_support.h"
#include "platform/strings.h"
#include "tools/gedcom_generator.h"

namespace {

using namespace testing_support;

// A person reduced to plain values, so that the defaulted comparison covers the whole record. The
// parents are held as positions, not record numbers: an import may number persons differently from
// the first base, and the comparison must not depend on that.
struct Individu {
  std::string nom, prenom, autres, sexe, anneeNaissance, anneeDeces, jourNaissance, jourDeces, lieuNaissance,
      lieuDeces;
  // A map keyed by code, so the slot a keyword occupies in either base plays no part in the
  // comparison.
  std::map<std::string, std::string> motsCles;  // code: value
  int32_t pere = 0, mere = 0;                   // positions in the person order
  bool operator==(const Individu&) const = default;
};

struct Couple {
  int32_t epoux = 0, epouse = 0;  // positions in the person order
  std::string annee, jour, lieu;
  // One key serves both operators, so the sort and the equality test cannot disagree. std::tie
  // holds references to the members; the tuple is used up within the comparison.
  auto Cle() const { return std::tie(epoux, epouse, annee, jour, lieu); }
  bool operator<(const Couple& o) const { return Cle() < o.Cle(); }
  bool operator==(const Couple& o) const { return Cle() == o.Cle(); }
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it in failure messages; without
// it a mismatch would be printed as raw bytes.
void PrintTo(const Individu& i, std::ostream* os) {
  *os << i.nom << ";" << i.prenom << ";" << i.autres << " " << i.sexe << " " << i.jourNaissance << " " << i.anneeNaissance
      << " " << i.lieuNaissance << " / " << i.jourDeces << " " << i.anneeDeces << " " << i.lieuDeces << " p" << i.pere
      << " m" << i.mere;
  for (const auto& [c, v] : i.motsCles) *os << " " << c << "=" << v;
}
void PrintTo(const Couple& c, std::ostream* os) {
  *os << c.epoux << "+" << c.epouse << " " << c.jour << " " << c.annee << " " << c.lieu;
}

// What the comparisons look at, persons by their place in the person order.
struct Vue {
  std::vector<Individu> personnes;
  std::vector<Couple> unions;  // sorted
};

// Reads the open base into values that outlive it, so that a view can still be compared after the
// base has been closed and another one opened.
Vue Lire_Vue() {
  Vue v;
  std::map<int32_t, int32_t> rang;
  // The ranks are complete before the first person is read, because a parent may stand later in
  // the order than the child.
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) rang[Personne_Triee(i)] = i;
  // 0 stays 0 for no parent or spouse. A number that is not in the person order also gives 0,
  // since the map creates a zero entry for it.
  auto position = [&](int32_t p) { return p ? rang[p] : 0; };
  TableMotsCles table;
  for (int32_t i = 1; i <= NbPersonnesTriees; ++i) {
    const int32_t p = Personne_Triee(i);
    // The initialisers follow the declaration order of Individu, so a field added there must be
    // added here at the same place. The years are trimmed, so padding does not count as a
    // difference.
    Individu d{Lire_Nom(p), Lire_Prenom(p), Lire_AutresPrenoms(p), Lire_Sexe(p), vb::Trim(Lire_AnneeNaissance(p)),
               vb::Trim(Lire_AnneeDeces(p)), Lire_JourNaissance(p), Lire_JourDeces(p), Lire_LieuNaissance(p),
               Lire_LieuDeces(p), {}, 0, 0};
    Lire_MotsClesPersonne(p, table);
    // Slots start at 1 and column 3 holds the value. Empty values are left out, which makes a
    // keyword with no value equal to an absent one.
    for (size_t k = 1; k < table.size() && k <= 10; ++k)
      if (!table[k][3].empty()) d.motsCles[LibellesDonneesIndividu[k]] = table[k][3];
    d.pere = position(Lire_Pere(p));
    d.mere = position(Lire_Mere(p));
    v.personnes.push_back(d);
  }
  for (int32_t u = 1; u <= NumeroMaxMariage; ++u)
    v.unions.push_back({position(Lire_Epoux(u)), position(Lire_Epouse(u)), vb::Trim(Lire_AnneeDebutMariage(u)),
                        Lire_JourMariage(u), Lire_LieuMariage(u)});
  // Sorted by content, so that the numbers the unions have in either base do not matter.
  std::sort(v.unions.begin(), v.unions.end());
  return v;
}

// The view after the export and the import: the same, with one more union
// for each two parents who share no union but have children (their family).
Vue Attendue(const Vue& avant) {
  // Works on a copy: the view of the first base stays as it was read.
  Vue v = avant;
  for (const Individu& d : avant.personnes) {
    // A child with one parent or none adds nothing to the expected unions.
    if (!d.pere || !d.mere) continue;
    // The search runs over the growing list, so a second child of the same two parents finds the
    // union added for the first and adds no other.
    const bool commune = std::any_of(v.unions.begin(), v.unions.end(),
                                     [&](const Couple& c) { return c.epoux == d.pere && c.epouse == d.mere; });
    if (!commune) v.unions.push_back({d.pere, d.mere, "", "", ""});
  }
  // Additions went to the end, and Comparer compares the lists element by element, so the order is
  // restored.
  std::sort(v.unions.begin(), v.unions.end());
  return v;
}

// Holds the steps the tests share: Retour makes the trip and Comparer checks the two views.
class AllerRetour : public ImportTest {
 protected:
  // Exports the open base and imports the file into retour.tv2.
  Vue Retour() {
    // The paths are set before the export, and the first base is closed before the second is
    // chosen. EXPECT is used because the ASSERT macros can stand only in a function that returns
    // void.
    CheminGedcom = Fichier("export.ged");
    NomBase = "famille";
    EXPECT_EQ(Exporter_Geneanet(), FinExport::Complete);
    Fermer_Base();
    base.Choisir("retour.tv2");
    NomBase = "retour";
    EXPECT_TRUE(Importer_Gedcom());
    return Lire_Vue();
  }
  static void Comparer(const Vue& apres, const Vue& attendue) {
    // The sizes must agree before the loop indexes both lists. A failure here leaves Comparer, not
    // the test that called it.
    ASSERT_EQ(apres.personnes.size(), attendue.personnes.size());
    // The number added to the message is the position counted from 1, as in the person order.
    for (size_t i = 0; i < apres.personnes.size(); ++i) EXPECT_EQ(apres.personnes[i], attendue.personnes[i]) << i + 1;
    EXPECT_EQ(apres.unions, attendue.unions);
  }
};

// The parameter is the value given to JeuCaracteres, so each test body runs once per character
// set.
class AllerRetourJeux : public AllerRetour, public ::testing::WithParamInterface<const char*> {};

TEST_P(AllerRetourJeux, ABaseBuiltByHandComesBackTheSame) {
  base.Choisir("famille.tv2");
  ASSERT_TRUE(Nouvelle_Base());
  // The father combines what a trip could damage: accents, a compound first name, an apostrophe,
  // values marked inside the text and two keywords with a value, OCCU and CHR.
  const int32_t pere = Personne_Base("Lefèvre;Jean-Baptiste;Marie Joseph;12/6;ABT", "|Lefèvre ¶Jean-Baptiste "
                                     "$Saint.Malo ~Pont.l'Abbé\r\nOCCU \\Maître.d'école\r\nCHR 13/6 1820 °Saint.Malo",
                                     "H", "1820", "1890");
  const int32_t mere = Personne_Base("Ça Ira;Hélène;;1/1;", "|Ça.Ira $Lyon", "F", "1825");
  // An empty surname must survive as well as an empty first name, which Durand below has.
  const int32_t fille = Personne_Base(";Zoé;;;", "", "F", "1850");
  const int32_t inconnu = Personne_Base("Durand;;;;", "", "I");
  const int32_t veuf = Personne_Base("Martin;Paul;;;", "", "H", "1800");
  const int32_t fils = Personne_Base("Martin;Louis;;;", "", "H", "1830");
  const int32_t naturel = Personne_Base("Roux;Éloi;;;", "", "H", "1855");
  const int32_t pereRoux = Personne_Base("Roux;Marc;;;", "", "H"), mereRoux = Personne_Base("Blanc;Ève;;;", "", "F");
  Union_Base(pere, mere, "2/5 @Notre.Dame.de.Lyon", "1848");
  // A union with one spouse, whose child has no mother; it must come back as a union with 0 on the
  // wife's side.
  Union_Base(veuf, 0, "", "1828");
  Enfant_Base(fille, pere, mere);
  Enfant_Base(fils, veuf, 0);
  // These parents share no union. They are the eighth and ninth persons, so Attendue adds the
  // union 8+9 with no date or place.
  Enfant_Base(naturel, pereRoux, mereRoux);
  (void)inconnu;
  JeuCaracteres = GetParam();
  const Vue avant = Lire_Vue();
  // Checked before the trip: if the keywords were not read at all, both views would lack them and
  // still be equal. The dots of the text read as blanks, and the value of CHR is its place.
  ASSERT_EQ(avant.personnes[0].motsCles, (std::map<std::string, std::string>{{"OCCU", "Maître d'école"},
                                                                             {"CHR", "Saint Malo"}}));
  // The expected view comes from values copied beforehand, so it does not matter which of the two
  // arguments is evaluated first.
  Comparer(Retour(), Attendue(avant));
}

// The export window's writer over the whole base: a child of one parent only
// gets a family of its own, which the import reads as that parent's.
TEST_P(AllerRetourJeux, TheWholeBaseThroughTheSelectionWriterComesBackTheSame) {
  base.Choisir("famille.tv2");
  ASSERT_TRUE(Nouvelle_Base());
  const int32_t pere = Personne_Base("Lefèvre;Jean-Baptiste;Marie Joseph;12/6;ABT", "|Lefèvre ¶Jean-Baptiste "
                                     "$Saint.Malo ~Pont.l'Abbé\r\nOCCU \\Maître.d'école\r\nCHR 13/6 1820 °Saint.Malo",
                                     "H", "1820", "1890");
  const int32_t mere = Personne_Base("Ça Ira;Hélène;;1/1;", "|Ça.Ira $Lyon", "F", "1825");
  const int32_t fille = Personne_Base(";Zoé;;;", "", "F", "1850");
  Personne_Base("Durand;;;;", "", "I");
  const int32_t veuf = Personne_Base("Martin;Paul;;;", "", "H", "1800");
  const int32_t fils = Personne_Base("Martin;Louis;;;", "", "H", "1830");
  const int32_t naturel = Personne_Base("Roux;Éloi;;;", "", "H", "1855");
  const int32_t pereRoux = Personne_Base("Roux;Marc;;;", "", "H"), mereRoux = Personne_Base("Blanc;Ève;;;", "", "F");
  // A man with two wives and no children: his unions 10+11 and 10+12 must come back separately,
  // each with its own place and year.
  const int32_t remarie = Personne_Base("Petit;Jules;;;", "", "H", "1810");
  const int32_t premiere = Personne_Base("Noir;Anne;;;", "", "F"), seconde = Personne_Base("Vert;Rose;;;", "", "F");
  Union_Base(pere, mere, "2/5 @Notre.Dame.de.Lyon", "1848");
  Union_Base(veuf, 0, "", "1828");
  Union_Base(remarie, premiere, "@Nantes", "1835");
  Union_Base(remarie, seconde, "@Brest", "1845");
  Enfant_Base(fille, pere, mere);
  Enfant_Base(fils, veuf, 0);
  Enfant_Base(naturel, pereRoux, mereRoux);
  JeuCaracteres = GetParam();
  // Taken while the first base is still open; it is closed before the import.
  const Vue attendue = Attendue(Lire_Vue());
  // The selection is sized, then filled with marks. Mark '3' on both spouses lets a union be
  // written whether or not the collaterals box is set.
  Dimensionner_SelectionExport();
  Marquer_Tout('3');
  CheminGedcom = Fichier("export.ged");
  NomBase = "famille";
  ASSERT_EQ(Exporter_Gedcom(), FinExport::Complete);
  // Released after the export, which reads the marks until its end.
  Liberer_SelectionExport();
  Fermer_Base();
  base.Choisir("retour.tv2");
  NomBase = "retour";
  ASSERT_TRUE(Importer_Gedcom());
  Comparer(Lire_Vue(), attendue);
}

INSTANTIATE_TEST_SUITE_P(Jeux, AllerRetourJeux, ::testing::Values("1", "2"));

// Families as another program writes them come out as peers read them: a
// mother's three children in one family, a marriage's type never a date.
TEST_F(AllerRetour, AnotherProgramsFamiliesAreExportedAsOneFamilyEachWithoutFalseDates) {
  // Three cases in one file: a mother with three children and no husband, a marriage with nothing
  // but a TYPE, and a couple with nothing but its spouses. The numbers change on the way out: the
  // two couples come first as F1 and F2, the mother's family follows as F3.
  ASSERT_TRUE(Importer("0 @I1@ INDI\r\n1 NAME Rose /Vidal/\r\n1 SEX F\r\n0 @I2@ INDI\r\n1 NAME Luc /Vidal/\r\n"
                       "0 @I3@ INDI\r\n1 NAME Jeanne /Vidal/\r\n0 @I4@ INDI\r\n1 NAME Paul /Vidal/\r\n"
                       "0 @I5@ INDI\r\n1 NAME Eugene /Garner/\r\n0 @I6@ INDI\r\n1 NAME Josephine /Pelletier/\r\n"
                       "0 @F1@ FAM\r\n1 WIFE @I1@\r\n1 CHIL @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I4@\r\n"
                       "0 @F2@ FAM\r\n1 HUSB @I5@\r\n1 WIFE @I6@\r\n1 MARR\r\n"
                       "2 TYPE Marriage of Garner, Eugene and Pelletier, Josephine\r\n"
                       "0 @F3@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n0 TRLR\r\n"));
  CheminGedcom = Fichier("export.ged");
  ASSERT_EQ(Exporter_Geneanet(), FinExport::Complete);
  std::vector<std::string> l;
  const std::string octets = ReadFile(CheminGedcom);
  // Splits at CR LF: d is the start of a line and f its end, and the next line starts two bytes
  // after f. Text after the last CR LF would be dropped.
  for (size_t d = 0, f; (f = octets.find("\r\n", d)) != std::string::npos; d = f + 2) l.push_back(octets.substr(d, f - d));
  // Gives the lines between a record's first line and the next line of level 0. A record that is
  // not found fails the test and gives an empty list, so the end iterator is not advanced.
  auto record = [&](const std::string& debut) {
    std::vector<std::string> r;
    auto i = std::find(l.begin(), l.end(), debut);
    EXPECT_NE(i, l.end()) << debut;
    if (i != l.end())
      for (++i; i != l.end() && (*i)[0] != '0'; ++i) r.push_back(*i);
    return r;
  };
  // Unions 1 (the couple) and 2 (with nothing but its spouses), then the family of the mother.
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.find(" FAM") == s.size() - 4; }), 3);
  // The whole record is compared, so a HUSB line or a second family for one of the children would
  // show.
  EXPECT_EQ(record("0 @F3@ FAM"), (std::vector<std::string>{"1 WIFE @I1@", "1 CHIL @I2@", "1 CHIL @I3@", "1 CHIL @I4@"}));
  const std::vector<std::string> mariage = record("0 @F1@ FAM");
  // Guards the index below: HUSB and WIFE come first, so MARR is the third line.
  ASSERT_GE(mariage.size(), 3u) << testing::PrintToString(mariage);
  EXPECT_EQ(mariage[2], "1 MARR");
  // rfind with position 0 tests for a prefix. The words of the TYPE must come out as a note, not
  // as a date.
  EXPECT_EQ(std::count_if(mariage.begin(), mariage.end(), [](const std::string& s) { return s.rfind("2 DATE", 0) == 0; }), 0);
  // The note ends with the blank that the marked values' extraction leaves.
  EXPECT_NE(std::find(mariage.begin(), mariage.end(), "1 NOTE Marriage of Garner, Eugene and Pelletier, Josephine "),
            mariage.end())
      << testing::PrintToString(mariage);
  // With no date, place or note there must be no MARR line.
  EXPECT_EQ(record("0 @F2@ FAM"), (std::vector<std::string>{"1 HUSB @I2@", "1 WIFE @I3@"}));
}

TEST_F(AllerRetour, TheGeneratedFileImportedExportedAndImportedAgainGivesTheSameBase) {
  gedcom_gen::Taille t;
  t.personnes = 2000;
  t.familles = 800;
  t.sources = t.notes = 50;
  ASSERT_TRUE(Importer(gedcom_gen::Generer(t).octets));
  // The reference is the base after the first import, not the generated text: the test asks that a
  // second trip change nothing more.
  const Vue premiere = Lire_Vue();
  // Keeps two empty views from passing as equal.
  ASSERT_EQ(premiere.personnes.size(), 2000u);
  Comparer(Retour(), Attendue(premiere));
}

}  // namespace
