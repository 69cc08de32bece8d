#include <gtest/gtest.h>

#include <map>

#include <string>
#include <vector>

#include "base/keywords.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "base/testing_espion_debordement.h"
#include "common/code_table.h"
#include "common/date_display.h"
#include "common/dates.h"
#include "common/packed.h"
#include "exchange/gedcom/import_gedcom.h"
#include "exchange/gedcom/import_test_support.h"
#include "legacy/testing_couche_tvd.h"
#include "platform/cp1252.h"

namespace {

using testing_support::ImportTest;

class ImportIndividus : public ImportTest {
 protected:
  // The lines of one individual record, imported alone.
  void Individu(std::initializer_list<const char*> lignes, const char* entete = nullptr) {
    std::string t = entete ? entete : "0 HEAD\r\n1 CHAR ANSI\r\n";
    t += "0 @I1@ INDI\r\n";
    for (const char* l : lignes) t += std::string(l) + "\r\n";
    ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  }
  void Identite_CoupeeAuDela();
  void Noms_AvecSeparateur();
  static std::string Marques(int32_t n) {
    const std::string t = Lire_TextePersonne(n);
    return t.substr(0, t.find("\r\n"));
  }
};

TEST_F(ImportIndividus, NamesGiveTheIdentityAndTheMarkedWords) {
  struct Cas {
    const char* valeur;
    const char* nom;
    const char* prenom;
    const char* autres;
    const char* marques;
  };
  const Cas cas[] = {
      {"Jean Pierre /Dupont/", "Dupont", "Jean", "Pierre", "|Dupont \xB6Jean"},
      {"/Dupont/ Jean", "Dupont", "Jean", "", "|Dupont \xB6Jean"},
      {"Jean /de la Fontaine/", "de la Fontaine", "Jean", "", "|de.la.Fontaine \xB6Jean"},
      // Without slashes: given names, as GEDCOM reads them.
      {"Jean", "", "Jean", "", "\xB6Jean"},
      {"B1 C1", "", "B1", "C1", "\xB6" "B1"},
      {"//", "?", "", "", ""},
      // A first name and no surname.
      {"Marie //", "", "Marie", "", "\xB6Marie"},
      {"Jean Paul //", "", "Jean", "Paul", "\xB6Jean"},
  };
  std::string t;
  for (const Cas& c : cas) t += std::string("0 @I") + std::to_string(&c - cas) + "@ INDI\r\n1 NAME " + c.valeur + "\r\n";
  ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  for (const Cas& c : cas) {
    const int32_t n = static_cast<int32_t>(&c - cas) + 1;
    EXPECT_EQ(Lire_Nom(n), c.nom) << c.valeur;
    EXPECT_EQ(Lire_Prenom(n), c.prenom) << c.valeur;
    EXPECT_EQ(Lire_AutresPrenoms(n), c.autres) << c.valeur;
    EXPECT_EQ(Marques(n), c.marques) << c.valeur;
  }
}

// A ";" in a name, which separates the parts of the identity text, is
// written as a ",": the first names, the other first names and the days and
// months of the dates stay in their own parts, in both editions.
void ImportIndividus::Noms_AvecSeparateur() {
  struct Cas {
    const char* valeur;
    const char* nom;
    const char* prenom;
    const char* autres;
  };
  const Cas cas[] = {
      {"Jean /Martin; dit Lebrun/", "Martin, dit Lebrun", "Jean", ""},
      {"Jean;Pierre Paul /Martin/", "Martin", "Jean,Pierre", "Paul"},
      {"Jean Pierre;Paul /Martin/", "Martin", "Jean", "Pierre,Paul"},
      {"Marie;Anne //", "", "Marie,Anne", ""},
      {"/;/", ",", "", ""},
  };
  std::string t = "0 HEAD\r\n1 CHAR ANSI\r\n";
  for (const Cas& c : cas)
    t += std::string("0 @I") + std::to_string(&c - cas + 1) + "@ INDI\r\n1 NAME " + c.valeur +
         "\r\n1 BIRT\r\n2 DATE 12 JAN 1900\r\n1 DEAT\r\n2 DATE ABT 3 MAR 1950\r\n";
  ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  for (const Cas& c : cas) {
    const int32_t n = static_cast<int32_t>(&c - cas) + 1;
    EXPECT_EQ(Lire_Nom(n), c.nom) << c.valeur;
    EXPECT_EQ(Lire_Prenom(n), c.prenom) << c.valeur;
    EXPECT_EQ(Lire_AutresPrenoms(n), c.autres) << c.valeur;
    EXPECT_EQ(Lire_JourNaissanceCode(n), "12/1") << c.valeur;
    EXPECT_EQ(Lire_JourDecesCode(n), "ABT 3 MAR") << c.valeur;
  }
}

TEST_F(ImportIndividus, ASemicolonInANameShiftsNoPartOfTheIdentity) { Noms_AvecSeparateur(); }

TEST_F(ImportIndividus, ASemicolonInANameShiftsNoPartOfTheIdentityInTheEarlierEdition) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  Noms_AvecSeparateur();
}

// Each person read raises the highest person number by one and tells the
// record layer, which reserves what it needs past 32,000 persons.
TEST_F(ImportIndividus, EachPersonTellsTheRecordLayerItRaisedTheHighestNumber) {
  testing_support::EspionDebordement espion(Tv2RecordLayer());
  testing_support::PoseCouche pose(&espion);
  ASSERT_TRUE(Importer("0 HEAD\r\n1 CHAR ANSI\r\n"
                       "0 @I1@ INDI\r\n1 NAME Jean /Dupont/\r\n"
                       "0 @I7@ INDI\r\n1 NAME Anne /Roux/\r\n"
                       "0 TRLR\r\n"));
  EXPECT_EQ(espion.appels, (testing_support::AppelsDebordement{{0, 1}, {1, 2}}));
}

TEST_F(ImportIndividus, TheFirstNameLineGivesTheNameAndLaterOnesAreNotes) {
  Individu({"1 NAME Jean /Dupont/", "1 BIRT", "2 PLAC Paris", "1 DEAT", "2 PLAC Saint Malo", "1 NAME Johann /Dupond/",
            "2 TYPE married"});
  EXPECT_EQ(Lire_Nom(1), "Dupont");
  EXPECT_EQ(Marques(1), "|Dupont \xB6Jean $Paris ~Saint.Malo");
  EXPECT_EQ(Lire_LieuNaissance(1), "Paris");
  EXPECT_NE(Lire_NotesPersonne(1).find(Lire_Message(865) + ": Johann /Dupond/"), std::string::npos);
}

// The parts of a later name are in the notes with it: the name parts of the
// person are those of its first name.
TEST_F(ImportIndividus, TheNamePartsAreThoseOfTheFirstName) {
  Individu({"1 NAME Jean /Dupont/", "2 GIVN Jean", "2 NICK Jeannot", "1 NAME Johann /Dupond/", "2 GIVN Johann",
            "2 SURN Dupond", "2 NICK Hans"});
  TableMotsCles table;
  Lire_MotsClesPersonne(1, table);
  std::map<std::string, std::string> parties;
  for (size_t k = 1; k < table.size() && k <= 10; ++k)
    if (!table[k][3].empty()) parties[LibellesDonneesIndividu[k]] = table[k][3];
  EXPECT_EQ(parties, (std::map<std::string, std::string>{{"GIVN", "Jean"}, {"NICK", "Jeannot"}}));
  EXPECT_EQ(Lire_Prenom(1), "Jean");
  EXPECT_NE(Lire_NotesPersonne(1).find(Lire_Message(865) + ": Johann /Dupond/"), std::string::npos);
}

// The person's address is its own ADDR; that of an event is a line of the
// notes, which the parts of that address continue.
TEST_F(ImportIndividus, AnEventsAddressNeverTakesThePersonsPlace) {
  Individu({"1 NAME Jean /Dupont/", "1 ADDR 3 rue Haute", "2 CITY Lyon", "1 BURI", "2 DATE 1920", "2 ADDR",
            "3 CITY Paris", "3 POST 75020", "2 PHON 01 02", "1 RESI", "2 ADDR 5 quai Est", "1 OCCU Boulanger"});
  TableMotsCles table;
  Lire_MotsClesPersonne(1, table);
  int adresse = 0;
  for (int k = 1; k <= 10; ++k)
    if (LibellesDonneesIndividu[k] == "ADDR") adresse = k;
  ASSERT_NE(adresse, 0);
  ASSERT_LT(static_cast<size_t>(adresse), table.size());
  EXPECT_EQ(table[adresse][3], "3 rue Haute - Lyon");
  const std::string notes = Lire_NotesPersonne(1);
  EXPECT_NE(notes.find(Convertir_CodeLibelle("BURI") + " - " + Lire_Message(899) + ": Paris - 75020 - 01 02"),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find(Convertir_CodeLibelle("RESI") + " - " + Lire_Message(899) + ": 5 quai Est"), std::string::npos)
      << notes;
}

// A line's event is the tag above it however many deeper lines came
// between, and stays the same for the lines that follow at its level.
TEST_F(ImportIndividus, EachLineBelongsToTheEventAboveIt) {
  Individu({"1 NAME Jean /Dupont/", "1 BIRT", "2 SOUR @S1@", "3 PAGE p. 4", "3 QUAY 2", "2 AGE 5y", "1 DEAT",
            "2 AGE 80y", "2 CAUS Fievre", "2 SOUR @S1@", "3 PAGE p. 9", "2 AGNC Mairie"});
  const std::string notes = Lire_NotesPersonne(1);
  const std::string naissance = Convertir_CodeLibelle("BIRT"), deces = Convertir_CodeLibelle("DEAT");
  for (const std::string& ligne : {naissance + " - " + Traduire_Age("5y"), deces + " - " + Traduire_Age("80y"),
                                   deces + " - " + Lire_Message(878) + ": Fievre",
                                   deces + " - " + Lire_Message(877) + ": Mairie"})
    EXPECT_NE(notes.find(ligne), std::string::npos) << ligne << "\n" << notes;
}

// A line whose level skips past its record's own belongs to no event of the
// record before: the second person has no birth, its citation the role of
// one outside any event, in both ways of reading the second pass.
TEST_F(ImportIndividus, ALineThatSkipsALevelBelongsToNoEventOfTheRecordBefore) {
  for (const bool entiere : {false, true}) {
    SecondePasseEntiere = entiere;
    ASSERT_TRUE(Importer(Lignes({"0 @S1@ SOUR", "1 TITL Registre", "0 @I1@ INDI", "1 NAME Jean /Dupont/", "1 BIRT",
                                 "2 DATE 1850", "2 SOUR @S1@", "0 @I2@ INDI", "2 DATE 1900", "2 PLAC Lyon",
                                 "2 SOUR @S1@", "0 @I3@ INDI", "1 SOUR @S1@", "0 TRLR"})));
    EXPECT_EQ(Lire_AnneeNaissance(1), "1850");
    EXPECT_EQ(Lire_AnneeNaissance(2), "") << entiere;
    EXPECT_EQ(Lire_LieuNaissance(2), "") << entiere;
    ASSERT_EQ(Evenement_Personne(2, 1), 1) << entiere;
    EXPECT_EQ(Lire_RoleEvenement(2, 1), Lire_RoleEvenement(3, 1)) << entiere;
    EXPECT_NE(Lire_RoleEvenement(2, 1), Lire_RoleEvenement(1, 1)) << entiere;
    // The values are listed as not read.
    const std::string liste = testing_support::ReadFile(Fichier("famille.import.txt"));
    EXPECT_NE(liste.find("@I2@\tDATE\t1900\r\n"), std::string::npos) << liste;
    EXPECT_NE(liste.find("@I2@\tPLAC\tLyon\r\n"), std::string::npos) << liste;
  }
}

TEST_F(ImportIndividus, NoNameLeavesAnEmptyNameAndTheDatesInTheirPlace) {
  Individu({"1 SEX M", "1 BIRT", "2 DATE 12 JAN 1900"});
  EXPECT_EQ(Lire_Nom(1), "");
  EXPECT_EQ(Lire_Prenom(1), "");
  EXPECT_EQ(Lire_JourNaissanceCode(1), "12/1");
  EXPECT_EQ(Marques(1), "");
}

TEST_F(ImportIndividus, SexesAndNoUnknownPersonBecomesAWoman) {
  const std::pair<const char*, const char*> cas[] = {{"1 SEX M", "H"}, {"1 SEX F", "F"}, {"1 SEX U", "I"},
                                                     {"1 SEX X", "I"}, {"1 NAME Sans /Sexe/", "I"}};
  std::string t;
  for (const auto& [ligne, attendu] : cas) t += "0 @I" + std::to_string(t.size()) + "@ INDI\r\n" + ligne + "\r\n";
  ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  int32_t n = 0;
  for (const auto& [ligne, attendu] : cas) EXPECT_EQ(Lire_Sexe(++n), attendu) << ligne;
}

TEST_F(ImportIndividus, BirthDatesGiveAYearOnlyWhenTheyHoldOne) {
  struct Cas {
    const char* date;
    const char* annee;
    const char* jour;  // stored day and month
    bool note;         // the value is kept as a note line
  };
  const Cas cas[] = {
      {"1900", "1900", "", false},
      {"ABT 1900", "1900", "ABT", false},
      {"12 JAN 1900", "1900", "12/1", false},
      {"1700/01", "1700", "", false},
      {"12 FEB 1700/01", "1700", "12/2", false},
      // A Julian day is the Gregorian day it is: 10 days later in 1700, 11
      // from March 1700, and its dual year is the year begun on 1 January.
      {"@#DJULIAN@ 12 JAN 1700", "1700", "22/1", false},
      {"@#DJULIAN@ 1 MAR 1700", "1700", "12/3", false},
      {"@#DJULIAN@ 25 DEC 1724", "1725", "5/1", false},
      {"@#DJULIAN@ 10 FEB 1699/00", "1700", "20/2", false},
      {"ABT @#DJULIAN@ 1700", "1700", "ABT", false},
      {"(vers 1900)", "1900", "", true},
      {"INT 1900 (environ)", "1900", "", true},
      {"inconnue", "", "", true},
  };
  std::string t;
  for (const Cas& c : cas)
    t += std::string("0 @I") + std::to_string(&c - cas) + "@ INDI\r\n1 BIRT\r\n2 DATE " + c.date + "\r\n";
  ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  for (const Cas& c : cas) {
    const int32_t n = static_cast<int32_t>(&c - cas) + 1;
    EXPECT_EQ(Lire_AnneeNaissance(n), c.annee) << c.date;
    EXPECT_EQ(Lire_JourNaissanceCode(n), c.jour) << c.date;
    EXPECT_EQ(Lire_NotesPersonne(n).find(Lire_Message(754) + " - ") != std::string::npos, c.note) << c.date;
  }
}

// Each Julian day of a value is its Gregorian day, however many the value
// holds (a damaged file's date of thousands).
TEST_F(ImportIndividus, EveryJulianDayOfAValueIsItsGregorianDay) {
  EXPECT_EQ(gedcom::Julien_EnGregorien("@*DJULIAN@ 12 JAN 1700 AND @*DJULIAN@ 1 MAR 1700"),
            "22 JAN 1700 AND 12 MAR 1700");
  EXPECT_EQ(gedcom::Julien_EnGregorien("@*DJULIAN@ 12 JAN @*DJULIAN@ 1 MAR 1700"), "@*DJULIAN@ 12 JAN 12 MAR 1700");
  std::string longue, gregorienne;
  for (int k = 0; k < 20000; ++k) {
    longue += "@*DJULIAN@ 12 JAN 1700 ";
    gregorienne += "22 JAN 1700 ";
  }
  EXPECT_EQ(gedcom::Julien_EnGregorien(longue), gregorienne);
}

// The translation kept by what comes before the year gives every date form of
// GEDCOM files what the translation of the whole value gives, whatever dates
// were read before.
TEST_F(ImportIndividus, DatesReadOnceAreTranslatedAsEachOnItsOwn) {
  const std::vector<std::string> avant = {"", "ABT ", "BEF ", "AFT ", "EST ", "est ", "CAL ", "INT ", "FROM ",
                                          "TO ", "BET ", "abt ", "vers ", "avant ", "@#DJULIAN@ ", "@#DFRENCH R@ "};
  const std::vector<std::string> jours = {"", "1 ", "01 ", "05 ", "09 ", "10 ", "12 ", "31 ", "00 ", "1er "};
  const std::vector<std::string> mois = {"", "JAN ", "FEB ", "MAY ", "JUN ", "DEC ", "jan ", "Jun ", "JUNE ",
                                         "SEPT ", "XYZ ", "janvier ", "mai ", "févr "};
  const std::vector<std::string> annees = {"1875", "875", "5", "0", "1699/00", "1700/1", "44 BC", "1875BC",
                                           "(texte)", "1875 (vers)", "MAR", "1875 ", "18a5"};
  std::vector<std::string> dates = {"", " ", "BET 1875 AND 1880", "BET 12 JUN 1875 AND JUL 1880",
                                    "FROM 1700 TO 1790", "FROM JAN 1700 TO 02 FEB 1790", "INT 1875 (environ)",
                                    "12  JUN  1875", " 12 JUN 1875 ", "12 JUN\xA0" "1875", "12 JUN\t1875",
                                    "AND 1875", "1 AND 2", "est 12 JUN 1875", "@#DJULIAN@", "12 JUN 1875 AND"};
  for (const std::string& a : avant)
    for (const std::string& j : jours)
      for (const std::string& m : mois)
        for (const std::string& y : annees) dates.push_back(a + j + m + y);
  gedcom::Import import;
  for (int tour = 0; tour < 2; ++tour)
    for (const std::string& d : dates) {
      EXPECT_EQ(import.Date_Lisible(d), gedcom::Import::Date_Affichee(d)) << d;
      EXPECT_EQ(import.Traduction_Retenue(d), Traduire_DateTexte(d)) << d;
    }
  // Other years after the same words.
  for (const char* d : {"12 JUN ", "ABT ", "BET 1875 AND ", "INT 1875 (environ) "})
    for (int an : {7, 1875, 2024, 99999})
      EXPECT_EQ(import.Date_Lisible(d + std::to_string(an)), gedcom::Import::Date_Affichee(d + std::to_string(an))) << d;
  EXPECT_EQ(import.Date_Lisible("12 JUN 1875"), "12 juin 1875");
  EXPECT_EQ(import.Date_Lisible("01 JAN 1875"), Lire_Message(848) + " janvier 1875");
  for (const char* j : {"12 juin", "1er janvier", "ABT", "5 mai"}) EXPECT_EQ(import.Date_Codee(j), Coder_Date(j)) << j;
}

TEST_F(ImportIndividus, DataKeywordLinesAreTheBasesFormat) {
  Individu({"1 NAME Jean /Dupont/", "1 OCCU Boulanger", "1 CHRA", "2 DATE 3 MAR 1850", "1 BURI", "2 DATE 1920",
            "2 PLAC Saint Malo"});
  EXPECT_EQ(Lire_TextePersonne(1), "|Dupont \xB6Jean\r\n"
                                   "OCCU      \\Boulanger\r\n"
                                   "CHR 3/3/1850\r\n"
                                   "BURI 1920 ^Saint.Malo\r\n");
}

TEST_F(ImportIndividus, ANewTagMakesDefinition12WithTheFirstImportMarker) {
  Individu({"1 RELI Catholique"});
  EXPECT_EQ(NombreMotsCles, 12);
  EXPECT_EQ(CodesDonneesIndividu[4], "\xB5");
  EXPECT_EQ(LibellesDonneesIndividu[4], "RELI");
  EXPECT_EQ(Lire_Base(Decoder_Long(RepertoireMotsCles.substr(44, 4)), 40), "\xB5RELI#" + std::string(34, ' '));
  EXPECT_EQ(Lire_TextePersonne(1), "\r\nRELI      \xB5" "Catholique\r\n");
}

TEST_F(ImportIndividus, WhenTheSlotsAreUsedUpTheDroppedTagsAreNamed) {
  messages.ExpectMsgBox("- 4 " + Remplacer_Param1(Lire_Message(2864), "NATU, PROP, RETI, SSN"));
  Individu({"1 RELI a", "1 EDUC b", "1 GRAD c", "1 MILI d", "1 NATI e", "1 NCHI f", "1 NICK g", "1 NATU h",
            "1 PROP i", "1 RETI j", "1 SSN k"});
  EXPECT_EQ(LibellesDonneesIndividu[10], "NICK");
  EXPECT_EQ(NombreMotsCles, 18);
  EXPECT_EQ(Lire_TextePersonne(1).find("NATU"), std::string::npos);
}

TEST_F(ImportIndividus, EventsOfTheirOwnTypeShareASlot) {
  const std::string code = Convertir_LibelleCode("Militaire");
  Individu({"1 EVEN", "2 TYPE Militaire", "2 DATE 1914", "2 PLAC Verdun", "1 EVEN", "2 DATE 1916"});
  EXPECT_EQ(LibellesDonneesIndividu[4], code);
  EXPECT_EQ(AffichageDonneesIndividu[4], "1");
  TableMotsCles t;
  Lire_MotsClesPersonne(1, t);
  EXPECT_EQ(t[4][2], "1916");
  EXPECT_EQ(t[4][3], "Verdun");
}

// A slot the new base does not use yet keeps the label of the base before
// it (another import's, or "" in the program's first one): no line goes to
// it by that label, and the tag that takes the slot later holds its own
// values alone.
TEST_F(ImportIndividus, ALineGoesOnlyToASlotInUseByItsLabel) {
  struct Cas {
    const char* nom;
    const char* avant;  // a line of the import before ("" for a first label "")
    const char* lignes;  // joined by CR LF
    const char* place;   // of the CENS slot, the 4th
  };
  const Cas cas[] = {
      {"an address part after another base's address", "1 ADDR 1 rue Haute",
       "1 PHON 0123\r\n1 CENS\r\n2 PLAC Lyon", "Lyon"},
      {"a place under no tag in the first import", "", "7 PLAC Nulle part\r\n1 CENS\r\n2 PLAC Lyon", "Lyon"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (*c.avant) Individu({c.avant});
    else LibellesDonneesIndividu[4] = "";
    Individu({c.lignes});
    ASSERT_EQ(LibellesDonneesIndividu[4], "CENS");
    TableMotsCles t;
    Lire_MotsClesPersonne(1, t);
    EXPECT_EQ(t[4][3], c.place);
  }
}

TEST_F(ImportIndividus, TheChangeStampOfOtherProgramsAddsNothing) {
  Individu({"1 NAME Jean /Dupont/", "1 NOTE Un", "1 CHAN", "2 DATE 12 JAN 2020", "3 TIME 10:22:31"});
  EXPECT_EQ(Lire_NotesPersonne(1), "Un\r\n");
}

TEST_F(ImportIndividus, ContinuedWordsAreJoinedAsTheirWriterCutThem) {
  Individu({"1 NOTE Pa", "2 CONC ris, rue ", "2 CONC du Bac", "2 CONT et ailleurs"});
  EXPECT_EQ(Lire_NotesPersonne(1), "Paris, rue du Bac\r\net ailleurs\r\n");
  // This program's own writers cut at a blank and drop it.
  Individu({"1 NOTE Pa", "2 CONC ris"}, "0 HEAD\r\n1 SOUR TELVORA\r\n");
  EXPECT_EQ(Lire_NotesPersonne(1), "Pa ris\r\n");
}

TEST_F(ImportIndividus, ATitleIsAKeywordOnlyOnTheFirstLevel) {
  Individu({"1 TITL Comte", "1 OBJE", "2 FILE photo.jpg", "2 TITL Portrait"});
  EXPECT_EQ(Lire_TextePersonne(1), "\r\nTITL      \xB5" "Comte\r\n\r\nPortrait");
}

TEST_F(ImportIndividus, ATooLongNoteIsCutAtItsLastWholeLine) {
  std::string t = "0 @I1@ INDI\r\n1 NAME Jean /Long/\r\n1 NOTE debut\r\n";
  for (int i = 0; i < 400; ++i) t += "2 CONT " + std::string(99, 'a' + i % 26) + "\r\n";
  ASSERT_TRUE(Importer(t + "0 TRLR\r\n"));
  const std::string texte = Lire_TextePersonne(1);
  EXPECT_LT(texte.size(), 32000u);
  EXPECT_GT(texte.size(), 31000u);
  EXPECT_EQ(texte.substr(texte.size() - 99), std::string(99, texte.back()));
  EXPECT_EQ(Lire_Nom(1), "Long");
}

// A name longer than the identity the base reads back is cut to it, the
// other parts in their place, and its whole value is listed beside the base;
// so is the part of a note cut off.
TEST_F(ImportIndividus, ANameTooLongForTheBaseIsCutAndListed) {
  const std::string patronyme(1300, 'N'), note(40000, 'z');
  const std::string rubrique = "2 " + Remplacer_Param1(Lire_Message(2873), "NAME, NOTE");
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2862), Fichier("famille.import.txt")) + "\n- " + rubrique);
  ASSERT_TRUE(Importer("0 @I1@ INDI\r\n1 NAME Jean /" + patronyme + "/\r\n1 BIRT\r\n2 DATE 12 JAN 1900\r\n1 NOTE " + note +
                       "\r\n0 @I2@ INDI\r\n1 NAME Rose /Blanc/\r\n0 TRLR\r\n"));
  for (const std::string& m : messages.MsgBoxPrompts()) EXPECT_EQ(m.find("Incident"), std::string::npos) << m;
  const std::string nom = Lire_Nom(1);
  EXPECT_EQ(nom, patronyme.substr(0, nom.size()));
  EXPECT_EQ(nom.size() + std::string(";Jean;;12/1;").size(), Personne::kLongueurIdentiteMax);
  EXPECT_EQ(Lire_Prenom(1), "Jean");
  EXPECT_EQ(Lire_JourNaissanceCode(1), "12/1");
  EXPECT_EQ(Lire_AnneeNaissance(1), "1900");
  EXPECT_EQ(Lire_Nom(2), "Blanc");
  const std::string personne = "\tJean " + nom;
  EXPECT_NE(testing_support::ReadFile(Fichier("famille.import.txt"))
                .find("\r\n\r\n" + cp1252::ToUtf8(rubrique) + "\r\n@I1@\tNAME\tJean /" + patronyme + "/" + personne +
                      "\r\n@I1@\tNOTE\t" + note + personne + "\r\n"),
            std::string::npos);
}

// The identity of the longest length the base reads back is kept whole and
// not listed; one a character longer is cut, and its name listed; in either
// edition, whose bases read back identities of different lengths.
void ImportIndividus::Identite_CoupeeAuDela() {
  const size_t entier = Longueur_IdentiteMax() - std::string(";Jean;;;").size();
  const std::string garde(entier, 'G'), coupe(entier + 1, 'C');
  ASSERT_TRUE(Importer("0 @I1@ INDI\r\n1 NAME Jean /" + garde + "/\r\n0 @I2@ INDI\r\n1 NAME Jean /" + coupe +
                       "/\r\n0 TRLR\r\n"));
  EXPECT_EQ(Lire_Nom(1), garde);
  EXPECT_LT(Lire_Nom(2).size(), coupe.size());
  const std::string liste = testing_support::ReadFile(Fichier("famille.import.txt"));
  EXPECT_EQ(liste.find("@I1@\tNAME"), std::string::npos) << liste;
  EXPECT_NE(liste.find("@I2@\tNAME\tJean /" + coupe + "/\t"), std::string::npos) << liste;
}

TEST_F(ImportIndividus, AnIdentityIsCutOnlyPastTheLongestTheBaseReads) { Identite_CoupeeAuDela(); }

TEST_F(ImportIndividus, AnIdentityIsCutOnlyPastTheLongestTheBaseReadsInTheEarlierEdition) {
  testing_support::CoucheTvd tvd;
  ASSERT_TRUE(tvd.Creee());
  Identite_CoupeeAuDela();
}

TEST_F(ImportIndividus, EmptyBirthYearsKeepTheOrder) {
  messages.ExpectMsgBox(Lire_Message(817), vb::vbNo);
  ASSERT_TRUE(Importer("0 @I1@ INDI\r\n1 NAME A /Un/\r\n0 @I2@ INDI\r\n1 NAME B /Deux/\r\n0 TRLR\r\n"));
  EXPECT_EQ(ModeTri, "1");
  // No question about the order: the index question, then the summary.
  ASSERT_EQ(messages.MsgBoxPrompts().size(), 2u);
  EXPECT_EQ(messages.MsgBoxPrompts()[1].find(Remplacer_Param2(Remplacer_Param1(Lire_Message(2860), "2"), "0")), 0u);
}

}  // namespace
