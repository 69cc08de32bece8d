/*
 * Checks how burial lines become records, first with a table of age texts given straight to
 * Naissance_Defunt, then through whole imports. An import test joins kEntete and rows from Ligne
 * into one text, imports it, and reads the open base back by record number. Those numbers follow
 * the order of creation, so the deceased of the first act is person 1 and the relatives come next.
 * Each import makes a new base, where numbering starts at 1 again, and expected message boxes are
 * declared beforehand.
 */
#include "exchange/registers/importer_sepulture.h"

#include <gtest/gtest.h>

#include "base/documents.h"
#include "common/code_table.h"
#include "exchange/registers/registres.h"
#include "base/settings_general.h"
#include "exchange/registers/testing_releves.h"
#include "platform/runtime.h"

using testing_releves::Identite;
using testing_releves::Role;

namespace {

const std::string kEntete = "jour;mois;annee;sexe;prenoms;nom;age\r\n";

std::string Ligne(const std::vector<std::pair<int, const char*>>& valeurs) {
  return testing_releves::Ligne(15, valeurs);
}

class Sepultures : public testing_releves::Releve {
 protected:
  Sepultures() : Releve([](const std::string& paroisse) { return Importer_Sépulture(paroisse); }) {}
};

// Three months back from March 1750 is December 1749, 18 months back is September 1748, and 2
// weeks before 15/03 is 01/03. Days give a date without qualifier; weeks and months keep CAL. A
// text shaped like a date that does not exist falls back to its first number as an age: "31 avril
// 1720" gives 1750 - 31 = 1719, and "30/02/1720" gives 1720 from 1750 - 30, not from the year it
// contains.
TEST(AgeDuDefunt, GivesTheBirthYearAndTheBirthDayMonthOrQualifier) {
  struct Cas {
    const char* age;
    int jour, mois, annee;  // the burial
    const char* naissance;
    const char* quatrieme;
  } cas[] = {
      {"30 ans", 12, 3, 1750, "1720", "CAL"},
      {"1 an", 12, 3, 1750, "1749", "CAL"},
      {"0 an", 12, 3, 1750, "1750", "CAL"},
      {"25.5 ans", 12, 3, 1750, "1724.5", "CAL"},
      {"3 mois", 12, 3, 1750, "1749", "CAL DEC"},
      {"2 mois", 12, 3, 1750, "1750", "CAL JAN"},
      {"18m", 12, 3, 1750, "1748", "CAL SEP"},
      {"2.4 mois", 12, 3, 1750, "1750", "CAL JAN"},
      {"2 sem", 15, 3, 1750, "1750", "CAL 01/03"},
      {"10 jours", 15, 3, 1750, "1750", "05/03"},
      {"1 jour", 1, 1, 1750, "1749", "31/12"},
      {"Nourisson", 15, 3, 1750, "1750", "15/03"},
      {"1720", 12, 3, 1750, "1720", ""},
      {"1720-1725", 12, 3, 1750, "1725", "BET 1720 AND"},
      {"12/03/1720", 12, 3, 1750, "1720", "12/03"},
      {"2.3.1720", 12, 3, 1750, "1720", "2/3"},
      {"30", 12, 3, 1750, "1720", "CAL"},
      {"majeur", 12, 3, 1750, "1750", "CAL"},
      {"nourisson", 12, 3, 1750, "1750", "CAL"},
      // Day, month, year whatever the short-date order; 30 February is no date.
      {"13/03/1720", 12, 3, 1750, "1720", "13/03"},
      {"30/02/1720", 12, 3, 1750, "1720", "CAL"},
      // A date as a French user types it: blanks, dashes, a month's name.
      {"12 03 1722", 12, 3, 1750, "1722", "12/03"},
      {"12-03-1720", 12, 3, 1750, "1720", "12/03"},
      {"12 mars 1720", 12, 3, 1750, "1720", "12/3"},
      {"3 F\xC9VRIER 1721", 12, 3, 1750, "1721", "3/2"},
      {"31 avril 1720", 12, 3, 1750, "1719", "CAL"},
      // Ages that give no birth in the calendar, or are no usable number.
      {"99999 jours", 12, 3, 150, "", ""},
      {"1e400 ans", 12, 3, 1750, "", ""},
      {"20000 ans", 12, 3, 1750, "", ""},
      {"-3 ans", 12, 3, 1750, "", ""},
      {"99999999 sem", 12, 3, 1750, "", ""},
      {"1720 env.", 12, 3, 1750, "", ""},
      {"1e3", 12, 3, 1750, "", ""},
  };
  for (const Cas& c : cas) {
    const NaissanceDefunt n = Naissance_Defunt(c.age, c.annee, c.mois, vb::DateSerial(c.annee, c.mois, c.jour));
    EXPECT_EQ(n.annee, c.naissance) << c.age;
    EXPECT_EQ(n.quatrieme, c.quatrieme) << c.age;
  }
  // A month field outside 1 to 12 gives a month without a word.
  EXPECT_EQ(Naissance_Defunt("2 mois", 1750, 20, vb::DateSerial(1750, 1, 1)).quatrieme, "CAL");
  // Two months back from month 20 is 18, which has no month name but is still above zero, so the
  // year is not moved back.
  EXPECT_EQ(Naissance_Defunt("2 mois", 1750, 20, vb::DateSerial(1750, 1, 1)).annee, "1750");
  EXPECT_EQ(Naissance_Defunt("", 1750, 3, vb::DateSerial(1750, 3, 1)).annee, "");
}

// Four persons come out in the order deceased, father, mother, spouse, and two unions, the
// parents' before the couple's. Column 16 lies past the fifteen of a burial row, and its text must
// appear nowhere in the records.
TEST_F(Sepultures, OneActGivesTheDeceasedParentsSpouseUnionsAndTextsByteForByte) {
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "15"}, {2, "3"}, {3, "1750"}, {4, "H"}, {5, "Jean Marie"}, {6, "Roy"},
                                        {7, "18m"}, {8, "feu Pierre"}, {10, "Anne"}, {11, "Le Goff +"},
                                        {12, "Marie DURAND"}, {13, "mort de la fi\xE8vre"}, {14, "veuf de"},
                                        {15, "Saint Servan"}, {16, "ignor\xE9"}})));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(PersonneAffichee, 1);
  ASSERT_EQ(NumeroMaxPersonne, 4);
  ASSERT_EQ(NumeroMaxMariage, 2);
  ASSERT_EQ(NumeroMaxEvenement, 1);

  EXPECT_EQ(Identite(1), "Roy;Jean Marie;;CAL SEP;15/3");
  EXPECT_EQ(Lire_Sexe(1), "H");
  EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), "1748");
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(1)), "1750");
  // Blanks inside names and places become dots in this text. "~" stands before the parish and "$"
  // before the birthplace of column 15.
  EXPECT_EQ(Lire_TextePersonne(1),
            "|Roy \xB6Jean.Marie ~Saint.Malo $Saint.Servan\r\nBURI 15/3/1750 ^Saint.Malo\r\nmort de la fi\xE8vre");
  EXPECT_EQ(Role(1), "DEAD");
  EXPECT_EQ(Lire_LieuDeces(1), "Saint Malo");
  EXPECT_EQ(Lire_LieuNaissance(1), "Saint Servan");

  // Column 9 is empty, so the father takes the deceased's surname. "feu " leaves the first names
  // and becomes BEF with the burial year: dead before 1750.
  EXPECT_EQ(Identite(2), "Roy;Pierre;;;BEF");
  EXPECT_EQ(Lire_Sexe(2), "H");
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(2)), "1750");
  EXPECT_EQ(Lire_TextePersonne(2), "|Roy \xB6Pierre");
  EXPECT_EQ(Role(2), "P\xE8re d\xE9" "c\xE9" "d\xE9");
  EXPECT_EQ(Identite(3), "Le Goff;Anne;;;BEF");
  EXPECT_EQ(Lire_Sexe(3), "F");
  EXPECT_EQ(Role(3), "M\xE8re d\xE9" "c\xE9" "d\xE9" "e");
  EXPECT_EQ(Lire_TextePersonne(3), "|Le.Goff \xB6" "Anne");
  EXPECT_EQ(Lire_Pere(1), 2);
  EXPECT_EQ(Lire_Mere(1), 3);
  EXPECT_EQ(Lire_Epoux(1), 2);
  EXPECT_EQ(Lire_Epouse(1), 3);

  EXPECT_EQ(Identite(4), "DURAND;Marie;;;BEF");
  EXPECT_EQ(Lire_Sexe(4), "F");
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(4)), "1750");
  EXPECT_EQ(Role(4), "Conjointe d\xE9" "c\xE9" "d\xE9" "e");
  EXPECT_EQ(Lire_TextePersonne(4), "|DURAND \xB6Marie");
  EXPECT_EQ(Lire_Epoux(2), 1);
  EXPECT_EQ(Lire_Epouse(2), 4);
  EXPECT_EQ(Union_Personne(1, 1), 2);
  EXPECT_EQ(Union_Personne(4, 1), 2);
  // A burial shows that the couple was married, not when, so the union has no year and no text.
  EXPECT_TRUE(vb::Trim(Lire_AnneeDebutMariage(2)).empty());
  EXPECT_TRUE(Lire_TexteMariage(2).empty());

  // The note keeps the cells as typed, "feu" and "+" included, though the records lose them. The
  // father's missing surname is filled in with Roy.
  EXPECT_EQ(Lire_CommentaireEvenement(1),
            "15/3/1750\r\nD\xE9" "funt Jean Marie Roy Sexe : H Naissance : 18m de Saint Servan\r\n\tP\xE8re feu Pierre Roy\r\n"
            "\tM\xE8re Anne Le Goff +\r\n\tveuf de Marie DURAND\r\n\r\nmort de la fi\xE8vre");
  EXPECT_EQ(Lire_LieuEvenement(1), "Saint Malo");
  EXPECT_EQ(Lire_LibelleEvenement(1), "Jean Marie Roy");
  EXPECT_EQ(Lire_TypeEvenement(1), "BURI");
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1750, 3, 15));
  EXPECT_EQ(DocumentTitre, 1);
  EXPECT_EQ(Lire_TitreDocument(1), "Relev\xE9 " + Convertir_CodeLibelle("BURI") + " Saint Malo");
  EXPECT_EQ(Lire_FichierDocument(1), NomFichier);
  EXPECT_EQ(ModeTri, "2");
  EXPECT_TRUE(messages.asked().empty());
}

// A number with a unit such as ans, sem or jours is noted as an age, while dates, year ranges,
// "18m" and "Nourisson" are noted as a birth. The note repeats the text even where no birth comes
// of it, as with 999999 jours; an empty cell adds nothing.
TEST_F(Sepultures, TheAgeColumnThroughTheImportAndItsNote) {
  struct Cas {
    const char* age;
    const char* naissance;
    const char* quatrieme;
    const char* note;
  } cas[] = {
      {"30 ans", "1720", "CAL", " Age : 30 ans"},
      {"2 sem", "1750", "CAL 01/03", " Age : 2 sem"},
      {"10 jours", "1750", "05/03", " Age : 10 jours"},
      {"3 mois", "1749", "CAL DEC", " Age : 3 mois"},
      {"18m", "1748", "CAL SEP", " Naissance : 18m"},
      {"Nourisson", "1750", "15/03", " Naissance : Nourisson"},
      {"1720-1725", "1725", "BET 1720 AND", " Naissance : 1720-1725"},
      {"12 mars 1720", "1720", "12/3", " Naissance : 12 mars 1720"},
      {"1er mai 1730", "1730", "1/5", " Naissance : 1er mai 1730"},
      {"999999 jours", "", "", " Age : 999999 jours"},
      {"", "", "", ""},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(Importer(kEntete + Ligne({{1, "15"}, {2, "3"}, {3, "1750"}, {5, "Luc"}, {6, "Roy"}, {7, c.age}})));
    SCOPED_TRACE(c.age);
    EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), c.naissance);
    EXPECT_EQ(Identite(1), std::string("Roy;Luc;;").append(c.quatrieme).append(";15/3"));
    EXPECT_EQ(Lire_CommentaireEvenement(1), std::string("15/3/1750\r\nD\xE9" "funt Luc Roy").append(c.note));
    EXPECT_EQ(Lire_Sexe(1), "I");
  }
}

// Lire_Annee puts 30 to 99 in the 1900s, so the year 50 is 1950 and an age of 30 gives 1920. The
// records must use that year, not the two digits typed.
TEST_F(Sepultures, ATwoDigitYearIsReadTheSameWayForEveryYearOfTheAct) {
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "15"}, {2, "3"}, {3, "50"}, {4, "H"}, {5, "Luc"}, {6, "Roy"},
                                        {7, "30 ans"}, {8, "feu Jean"}, {12, "Marie DURAND"}, {14, "veuf de"}})));
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1950, 3, 15));
  EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), "1920");
  // The deceased, the late father and the late wife.
  for (int32_t n : {1, 2, 4}) EXPECT_EQ(vb::Trim(Lire_AnneeDeces(n)), "1950") << n;
  // The note repeats the act as written.
  EXPECT_EQ(Lire_CommentaireEvenement(1).substr(0, 8), "15/3/50\r");
}

// A parent is dead when "feu " begins the father's first names, "feue " begins the mother's
// surname, or "+" stands at either end of a name cell. A capital letter makes the word part of the
// name. Only one marker is taken away, the last one first: "+Anne+" leaves "+Anne".
TEST_F(Sepultures, ParentsMarkedDeadWithExactCase) {
  struct Cas {
    std::vector<std::pair<int, const char*>> parents;
    // The father is person 2 and the mother 3, except that a mother known by her first names alone
    // brings no father and is person 2 herself.
    int32_t personne;
    const char* identite;
    bool mort;
  } cas[] = {
      {{{8, "feu Jean"}}, 2, "Roy;Jean;;;BEF", true},
      {{{8, "Jean +"}}, 2, "Roy;Jean;;;BEF", true},
      {{{8, "+ Jean"}}, 2, "Roy;Jean;;;BEF", true},
      {{{8, "Feu Jean"}}, 2, "Roy;Feu Jean;;;", false},
      {{{8, "Jean"}, {9, "Le Goff"}}, 2, "Le Goff;Jean;;;", false},
      // A mother named by her surname comes after a father of the deceased's surname.
      {{{10, "Anne"}, {11, "feue MARTIN"}}, 3, "MARTIN;Anne;;;BEF", true},
      {{{10, "Anne"}, {11, "Feue MARTIN"}}, 3, "Feue MARTIN;Anne;;;", false},
      {{{10, "Anne"}, {11, "MARTIN+"}}, 3, "MARTIN;Anne;;;BEF", true},
      {{{10, "Anne +"}, {11, "MARTIN"}}, 3, "MARTIN;Anne;;;BEF", true},
      {{{10, "+Anne"}, {11, "MARTIN"}}, 3, "MARTIN;Anne;;;BEF", true},
      {{{10, "Anne"}, {11, "+ MARTIN"}}, 3, "MARTIN;Anne;;;BEF", true},
      // "feue " marks the mother's surname, not her first names.
      {{{10, "feue Anne"}, {11, "MARTIN"}}, 3, "MARTIN;feue Anne;;;", false},
      // The first marker found goes; the others stay.
      {{{10, "+Anne+"}, {11, "MARTIN"}}, 3, "MARTIN;+Anne;;;BEF", true},
      // The father's surname defaults: the deceased's, or "?" when the mother bears it.
      {{{10, "Anne"}, {11, "Roy"}}, 2, "?;;;;", false},
      {{{10, "Anne"}}, 2, ";Anne;;;", false},
  };
  for (const Cas& c : cas) {
    std::vector<std::pair<int, const char*>> champs = {{1, "1"}, {2, "5"}, {3, "1750"}, {4, "H"}, {5, "Luc"}, {6, "Roy"}};
    champs.insert(champs.end(), c.parents.begin(), c.parents.end());
    ASSERT_TRUE(Importer(kEntete + Ligne(champs)));
    SCOPED_TRACE(c.identite);
    EXPECT_EQ(Identite(c.personne), c.identite);
    EXPECT_EQ(vb::Trim(Lire_AnneeDeces(c.personne)), c.mort ? "1750" : "");
    const bool mere = Lire_Sexe(c.personne) == "F";
    EXPECT_EQ(Role(c.personne), c.mort ? (mere ? "M\xE8re d\xE9" "c\xE9" "d\xE9" "e" : "P\xE8re d\xE9" "c\xE9" "d\xE9")
                                       : (mere ? "MOTH" : "FATH"));
  }
}

// The spouse takes the sex opposite to the deceased's, and is dead when a "+" stands before a name
// or the relation is exactly "veuf de" or "veuve de". The word may disagree with the sex: a man
// with "veuve de" still has a dead wife. A cell of one word is a surname without first names.
TEST_F(Sepultures, TheSpouseTheRelationAndTheCouplesUnion) {
  struct Cas {
    const char* sexe;
    const char* conjoint;
    const char* relation;
    const char* identite;
    const char* sexeConjoint;
    const char* role;
    const char* note;
  } cas[] = {
      {"H", "Marie DURAND", "veuf de", "DURAND;Marie;;;BEF", "F", "Conjointe d\xE9" "c\xE9" "d\xE9" "e",
       "\tveuf de Marie DURAND"},
      {"F", "+Marie DURAND", "", "DURAND;Marie;;;BEF", "H", "Conjoint d\xE9" "c\xE9" "d\xE9", "\tConjoint +Marie DURAND"},
      {"H", "Jean +DURAND", "\xE9poux de", "DURAND;Jean;;;BEF", "F", "Conjointe d\xE9" "c\xE9" "d\xE9" "e",
       "\t\xE9poux de Jean +DURAND"},
      {"H", "DURAND", "", "DURAND;;;;", "F", "WIFE", "\tConjoint DURAND"},
      {"F", "Pierre ROY", "\xE9pouse de", "ROY;Pierre;;;", "H", "HUSB", "\t\xE9pouse de Pierre ROY"},
      // The relation must be exactly one of the two words.
      {"H", "Marie DURAND", "Veuf de", "DURAND;Marie;;;", "F", "WIFE", "\tVeuf de Marie DURAND"},
      {"H", "Marie DURAND", "veuve de", "DURAND;Marie;;;BEF", "F", "Conjointe d\xE9" "c\xE9" "d\xE9" "e",
       "\tveuve de Marie DURAND"},
      // A deceased of neither sex: a spouse of no known sex and no role.
      {"", "+Marie DURAND", "", "DURAND;Marie;;;BEF", "I", "", "\tConjoint +Marie DURAND"},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "5"}, {3, "1750"}, {4, c.sexe}, {5, "Luc"}, {6, "Roy"},
                                          {12, c.conjoint}, {14, c.relation}})));
    SCOPED_TRACE(c.conjoint);
    ASSERT_EQ(NumeroMaxPersonne, 2);
    ASSERT_EQ(NumeroMaxMariage, 1);
    EXPECT_EQ(Identite(2), c.identite);
    EXPECT_EQ(Lire_Sexe(2), c.sexeConjoint);
    EXPECT_EQ(Role(2), c.role);
    // An identity in this table ends in BEF only for the dead, so a last letter F says that a
    // death year is due; the others end in a semicolon.
    EXPECT_EQ(vb::Trim(Lire_AnneeDeces(2)), std::string(c.identite).back() == 'F' ? "1750" : "");
    // Only a deceased woman stands second in the union. One of unknown sex takes the husband's
    // place, as a man does.
    const bool femme = std::string(c.sexe) == "F";
    EXPECT_EQ(Lire_Epoux(1), femme ? 2 : 1);
    EXPECT_EQ(Lire_Epouse(1), femme ? 1 : 2);
    EXPECT_EQ(Union_Personne(1, 1), 1);
    EXPECT_EQ(Union_Personne(2, 1), 1);
    const std::string note = Lire_CommentaireEvenement(1);
    EXPECT_EQ(note.substr(note.find("\r\n\t") + 2), c.note);
  }
}

// Each of the 250 acts makes the deceased, the father, a mother without a name and the spouse,
// hence 1000 persons and 500 unions. In the second import the act after the empty line is not
// read.
TEST_F(Sepultures, ProgressAndAnEmptyLineAfterTenActs) {
  std::string t = kEntete;
  for (int k = 1; k <= 250; ++k)
    t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {4, "F"}, {5, "Anne"}, {6, "Roy"}, {8, "Luc"}, {12, "Jean ROY"}});
  std::vector<std::string> progres;
  {
    testing_releves::VueProgression vue;
    ASSERT_TRUE(Importer(t));
    progres = vue.lignes;
  }
  EXPECT_EQ(NumeroMaxEvenement, 250);
  EXPECT_EQ(NumeroMaxPersonne, 1000);
  EXPECT_EQ(NumeroMaxMariage, 500);
  ASSERT_GE(progres.size(), 2u);
  EXPECT_EQ(progres[0], Lire_Message(644) + " 100");
  EXPECT_EQ(progres[1], Lire_Message(644) + " 200");

  t = kEntete;
  for (int k = 1; k <= 10; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Anne"}, {6, "Roy"}});
  t += "\r\n" + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Apres"}});
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "12"));
  ASSERT_TRUE(Importer(t));
  EXPECT_EQ(NumeroMaxEvenement, 10);
  EXPECT_EQ(NumeroMaxPersonne, 10);
  EXPECT_EQ(NombreEvenements, 10);
  EXPECT_TRUE(messages.AllUsed());
  // The base is whole: it opens again with its ten acts.
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NumeroMaxPersonne, 10);
  EXPECT_EQ(Lire_TypeEvenement(10), "BURI");
}

// Each act is counted for what it creates: a base with room for 5 persons
// takes an act of 4 and one of 1, and stops at the next one of 2.
TEST_F(Sepultures, AFullBaseStopsAtTheActWithoutRoom) {
  const CapacitesBase petite{5, 100, 100, 100};
  registres::Fixer_CapacitesImport(&petite);
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2989), "4"));
  // The result is kept and checked only after the capacities are restored: an ASSERT here would
  // leave the test early, and the small limits would hold for the tests that follow.
  const bool ouverte =
      Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {4, "H"}, {5, "Luc"}, {6, "Roy"}, {8, "Yves"}, {12, "Anne ROUX"}}) +
               Ligne({{1, "2"}, {2, "1"}, {3, "1750"}, {5, "Paul"}, {6, "Roy"}}) +
               Ligne({{1, "3"}, {2, "1"}, {3, "1750"}, {4, "F"}, {5, "Rose"}, {6, "Roy"}, {12, "Jean ROUX"}}));
  registres::Fixer_CapacitesImport(nullptr);
  ASSERT_TRUE(ouverte);
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(NumeroMaxPersonne, 5);
  // Both unions come from the first act; nothing of the refused third act may remain, not even its
  // event.
  EXPECT_EQ(NumeroMaxMariage, 2);
  EXPECT_EQ(NumeroMaxEvenement, 2);
  EXPECT_EQ(Lire_Prenom(5), "Paul");
}

}  // namespace
