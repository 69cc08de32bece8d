// The register imports under the earlier edition against the current one:
// the same transcription imported under each edition, the records read back
// compared byte for byte, with what each edition answers side by side.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/documents.h"
#include "base/testing_espion_debordement.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "exchange/registers/importer_ascendance.h"
#include "exchange/registers/importer_bapteme.h"
#include "exchange/registers/importer_mariage.h"
#include "exchange/registers/importer_sepulture.h"
#include "exchange/registers/registres.h"
#include "exchange/registers/testing_releves.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "testing/test_folder.h"

using testing_releves::Identite;
using testing_releves::Role;

namespace {

using Importeur = std::function<bool(const std::string& paroisse)>;
using Champs = std::vector<std::pair<int, const char*>>;

// A value read back after an import, and what each edition gives.
struct Attendu {
  // Label printed after a failed comparison, with the edition's name added by Comparer.
  const char* quoi;
  // Called after the import, not when the table is built, so it reads the base that is open at
  // that moment. A reader must therefore capture numbers or text by value and fetch the record
  // itself when run.
  std::function<std::string()> lire;
  // The two expected texts, current edition first. Equal texts state that the editions agree on
  // this value; they are compared just as strictly as the ones that differ.
  std::string courante, anterieure;
};

// Runs one transcription through an importer chosen at run time. The parent fixture receives a
// lambda that forwards to importeur_, Importer_Sous fills that member before importing, and
// Comparer repeats the import under both editions and checks the values read back. The edition is
// global state, so the order of closing, switching and importing matters throughout.
class Editions : public testing_releves::Releve {
 protected:
  // The parent is constructed before importeur_, so the lambda may capture this but must not be
  // run until Importer_Sous has stored an importer. Calling an empty std::function throws
  // std::bad_function_call.
  Editions() : Releve([this](const std::string& paroisse) { return importeur_(paroisse); }) {}
  void TearDown() override {
    // The last base is closed while the edition that wrote it is still chosen. Switching first
    // would close a Telvora99 base under the current edition's rules.
    if (BaseOuverte == "1") Fermer_Base();
    // Puts the global edition back, so a following test does not start under Telvora99, the last
    // one in the loops below.
    Choisir_Edition(Edition::Telvora2001);
    Releve::TearDown();
  }
  // The bytes imported under edition e (the open base closed under the
  // edition that wrote it).
  bool Importer_Sous(Edition e, const Importeur& importeur, const std::string& octets) {
    if (BaseOuverte == "1") Fermer_Base();
    Choisir_Edition(e);
    // Must precede Importer, since the lambda given to the parent looks this member up when it is
    // called.
    importeur_ = importeur;
    return Importer(octets);
  }
  // The bytes imported under each edition, the values read back after each.
  void Comparer(const Importeur& importeur, const std::string& octets, const std::vector<Attendu>& attendus) {
    // The base of the second pass, Telvora99, stays open on return. The next Importer_Sous or
    // TearDown closes it, and a test may still read it before then.
    for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
      const bool courante = e == Edition::Telvora2001;
      // A failed ASSERT leaves Comparer but not the test that called it, so in a loop over cases
      // the remaining cases still run. It also spares the readers from querying a base that was
      // not made.
      ASSERT_TRUE(Importer_Sous(e, importeur, octets)) << (courante ? "Telvora2001" : "Telvora99");
      for (const Attendu& a : attendus)
        EXPECT_EQ(a.lire(), courante ? a.courante : a.anterieure) << a.quoi << (courante ? " (Telvora2001)" : " (Telvora99)");
    }
    // The imports compared here have to finish without a message under both editions. A case meant
    // to raise one needs its own loop, as in the tests on files without an act and on cut texts.
    EXPECT_TRUE(messages.asked().empty());
  }

 private:
  Importeur importeur_;
};

// The wrappers give the four importers one signature. The ascendancy import takes no parish, so
// its wrapper drops the argument.
const Importeur kMariage = [](const std::string& p) { return Importer_Mariage(p); };
const Importeur kBapteme = [](const std::string& p) { return Importer_Baptême(p); };
const Importeur kSepulture = [](const std::string& p) { return Importer_Sépulture(p); };
const Importeur kAscendance = [](const std::string&) { return Importer_Ascendance(); };

// The importers of acts skip the first line, so its five names need not match the 15, 31 or 32
// fields of the lines that follow. Leaving it out would make the first act be taken for the
// header.
const std::string kEntete = "jour;mois;annee;prenoms;nom\r\n";
// Bytes are Windows-1252, as the base stores them. The literals are split after \xE9 because a
// hexadecimal escape takes as many hex digits as follow: a "c", "d" or "e" directly behind it
// would become part of the escape.
const std::string kPereDecede = "P\xE8re d\xE9" "c\xE9" "d\xE9", kMereDecedee = "M\xE8re d\xE9" "c\xE9" "d\xE9" "e";
const std::string kConjointDecede = "Conjoint d\xE9" "c\xE9" "d\xE9", kConjointeDecedee = "Conjointe d\xE9" "c\xE9" "d\xE9" "e";

// These helpers return a closure holding the record number, not the text. Reading at once would
// query whatever base was open while the table was being built, before either import.
std::function<std::string()> Identite_De(int32_t n) { return [n] { return Identite(n); }; }
std::function<std::string()> Texte_De(int32_t n) { return [n] { return Lire_TextePersonne(n); }; }
std::function<std::string()> Role_De(int32_t n) { return [n] { return Role(n); }; }
// The year is trimmed so that a field holding nothing but blanks compares equal to the empty
// string used in the tables for "no year".
std::function<std::string()> Naissance_De(int32_t n) { return [n] { return vb::Trim(Lire_AnneeNaissance(n)); }; }
std::function<std::string()> Deces_De(int32_t n) { return [n] { return vb::Trim(Lire_AnneeDeces(n)); }; }
// Reads the note of event 1, the first act of the file, so tables using it need the act they
// describe to come first.
std::string Note() { return Lire_CommentaireEvenement(1); }
// This is the highest person number rather than a count. The two coincide in the tables that use
// it because their persons are numbered from 1 without gaps.
std::string Nombre_Personnes() { return std::to_string(NumeroMaxPersonne); }

// ---- marriages: 22 fields, ages, origins, markers ----------------------------------

TEST_F(Editions, MarriagesTheEarlierEditionReads22FieldsAnyAgeTheWholeOriginAndFewerMarkers) {
  // Fields 1 to 22 reach both editions. Fields 23 and 31 lie beyond the earlier edition's limit,
  // so their texts end the current note alone, and field 32 shows up in neither note.
  const std::string ligne = testing_releves::Ligne(
      32, {{1, "3"}, {2, "2"}, {3, "1750"}, {4, "Jean"}, {5, "Martin"}, {6, "+ Pierre"}, {8, "feue Anne"}, {9, "Roux"},
           {10, "Paris dom Lyon"}, {12, "Jeanne"}, {13, "Le Goff"}, {14, "Yves +"}, {18, "Saint Malo"},
           {20, "t\xE9moins"}, {21, "majeur"}, {22, "25"}, {23, "deuxi\xE8me note"}, {31, "fin"}, {32, "ignor\xE9"}});
  // Persons are numbered husband, his father, his mother, wife, her father, her mother. The wife's
  // mother is not named, yet she counts: the note shows "?" for her and the highest number is 6.
  // Age 25 in 1750 gives 1725 under both editions, while "majeur" gives 1750 under the earlier one
  // alone, as an age of 0 would.
  Comparer(kMariage, kEntete + ligne,
           {
               {"personnes", Nombre_Personnes, "6", "6"},
               {"\xE9poux", Identite_De(1), "Martin;Jean;;;", "Martin;Jean;;CAL;"},
               {"naissance de l'\xE9poux", Naissance_De(1), "", "1750"},
               {"texte de l'\xE9poux", Texte_De(1), "|Martin \xB6Jean $Paris\r\nRESI %Lyon", "|Martin \xB6Jean $Paris.dom.Lyon"},
               {"p\xE8re", Identite_De(2), "Martin;Pierre;;;BEF", "Martin;+ Pierre;;;"},
               {"texte du p\xE8re", Texte_De(2), "|Martin \xB6Pierre", "|Martin \xB6+.Pierre"},
               {"d\xE9" "c\xE8s du p\xE8re", Deces_De(2), "1750", ""},
               {"r\xF4le du p\xE8re", Role_De(2), Lire_Message(1537), "FATH"},
               {"m\xE8re", Identite_De(3), "Roux;Anne;;;BEF", "Roux;Anne;;;BEF"},
               {"r\xF4le de la m\xE8re", Role_De(3), Lire_Message(1538), Lire_Message(1538)},
               {"\xE9pouse", Identite_De(4), "Le Goff;Jeanne;;CAL;", "Le Goff;Jeanne;;CAL;"},
               {"naissance de l'\xE9pouse", Naissance_De(4), "1725", "1725"},
               {"texte de l'\xE9pouse", Texte_De(4), "|Le.Goff \xB6Jeanne $Saint.Malo", "|Le.Goff \xB6Jeanne $Saint.Malo"},
               {"p\xE8re de l'\xE9pouse", Identite_De(5), "Le Goff;Yves;;;BEF", "Le Goff;Yves;;;BEF"},
               {"mariage", [] { return Lire_TexteMariage(2); }, "3/2 @Saint.Malo", "3/2 @Saint.Malo"},
               {"note", Note,
                "3/2/1750\r\nEpoux Jean Martin majeur - Paris dom Lyon\r\n\tP\xE8re + Pierre Martin\r\n"
                "\tM\xE8re feue Anne Roux\r\nEpouse Jeanne Le Goff 25 ans - Saint Malo\r\n\tP\xE8re Yves + Le Goff\r\n"
                "\tM\xE8re  ?\r\n\r\nt\xE9moins\r\n\r\ndeuxi\xE8me note\r\n\r\nfin",
                "3/2/1750\r\nEpoux Jean Martin majeur ans - Paris dom Lyon\r\n\tP\xE8re + Pierre Martin\r\n"
                "\tM\xE8re feue Anne Roux\r\nEpouse Jeanne Le Goff 25 ans - Saint Malo\r\n\tP\xE8re Yves + Le Goff\r\n"
                "\tM\xE8re  ?\r\n\r\nt\xE9moins"},
               // The residence keyword is set up by the current edition only.
               {"mot-cl\xE9 4", [] { return CodesDonneesIndividu[4]; }, "%", " "},
           });
}

// The cases isolate one field at a time, where the test above combines them. For the age "0", the
// current edition stores no birth year and the earlier one stores 1750 - 0 = 1750 with "CAL".
// "majeur" gives the same pair of results, and 99999 falls outside the calendar, so both leave the
// year empty.
TEST_F(Editions, MarriagesAgesAndMarkersUnderEachEdition) {
  struct Cas {
    Champs champs;
    // Expectations are listed per case because a marker changes several records together: "+
    // Pierre" decides the identity, the year of death and the role of the same person.
    std::vector<Attendu> attendus;
  } cas[] = {
      // Ages: a number under both; any other text only under the earlier edition.
      {{{21, "25"}}, {{"25", Identite_De(1), "Roy;Luc;;CAL;", "Roy;Luc;;CAL;"},
                      {"25", Naissance_De(1), "1725", "1725"},
                      {"25", Note, "1/1/1750\r\nEpoux Luc Roy 25 ans\r\nEpouse  ?", "1/1/1750\r\nEpoux Luc Roy 25 ans\r\nEpouse  ?"}}},
      {{{21, "majeur"}}, {{"majeur", Identite_De(1), "Roy;Luc;;;", "Roy;Luc;;CAL;"},
                          {"majeur", Naissance_De(1), "", "1750"},
                          {"majeur", Note, "1/1/1750\r\nEpoux Luc Roy majeur\r\nEpouse  ?",
                           "1/1/1750\r\nEpoux Luc Roy majeur ans\r\nEpouse  ?"}}},
      {{{21, "0"}}, {{"0", Identite_De(1), "Roy;Luc;;;", "Roy;Luc;;CAL;"}, {"0", Naissance_De(1), "", "1750"}}},
      // An age too large gives no year under either.
      {{{21, "99999"}}, {{"99999", Identite_De(1), "Roy;Luc;;;", "Roy;Luc;;;"}, {"99999", Naissance_De(1), "", ""}}},
      // Origins: the residence after " dom " under the current edition only.
      {{{10, "Paris dom. Lyon"}}, {{"dom.", Texte_De(1), "|Roy \xB6Luc $Paris\r\nRESI %Lyon", "|Roy \xB6Luc $Paris.dom\xB7.Lyon"}}},
      {{{10, "Saint Malo"}}, {{"Saint Malo", Texte_De(1), "|Roy \xB6Luc $Saint.Malo", "|Roy \xB6Luc $Saint.Malo"}}},
      {{{10, "Paris domicili\xE9 \xE0 Lyon"}},
       {{"domicili\xE9", Texte_De(1), "|Roy \xB6Luc $Paris.domicili\xE9.\xE0.Lyon", "|Roy \xB6Luc $Paris.domicili\xE9.\xE0.Lyon"}}},
      // Markers of the father (person 2) and of the mother named alone (person 2).
      {{{6, "feu Pierre"}}, {{"feu Pierre", Identite_De(2), "Roy;Pierre;;;BEF", "Roy;Pierre;;;BEF"},
                             {"feu Pierre", Role_De(2), Lire_Message(1537), Lire_Message(1537)}}},
      {{{6, "Pierre +"}}, {{"Pierre +", Identite_De(2), "Roy;Pierre;;;BEF", "Roy;Pierre;;;BEF"},
                           {"Pierre +", Deces_De(2), "1750", "1750"}}},
      {{{6, "+ Pierre"}}, {{"+ Pierre", Identite_De(2), "Roy;Pierre;;;BEF", "Roy;+ Pierre;;;"},
                           {"+ Pierre", Deces_De(2), "1750", ""},
                           {"+ Pierre", Role_De(2), Lire_Message(1537), "FATH"}}},
      {{{6, "Feu Pierre"}}, {{"Feu Pierre", Identite_De(2), "Roy;Feu Pierre;;;", "Roy;Feu Pierre;;;"}}},
      {{{8, "feue Anne"}}, {{"feue Anne", Identite_De(2), ";Anne;;;BEF", ";Anne;;;BEF"}}},
      {{{8, "+Anne"}}, {{"+Anne", Identite_De(2), ";Anne;;;BEF", ";+Anne;;;"},
                        {"+Anne", Role_De(2), Lire_Message(1538), "MOTH"}}},
  };
  for (const Cas& c : cas) {
    // The smallest act the cases build on: 1 January 1750, husband Luc Roy, no wife named. No
    // other person precedes the husband's parents, so a father or a mother named alone becomes
    // person 2.
    Champs champs = {{1, "1"}, {2, "1"}, {3, "1750"}, {4, "Luc"}, {5, "Roy"}};
    champs.insert(champs.end(), c.champs.begin(), c.champs.end());
    Comparer(kMariage, kEntete + testing_releves::Ligne(31, champs), c.attendus);
  }
}

// ---- baptisms: 11 fields ---------------------------------------------------------------

TEST_F(Editions, BaptismsTheEarlierEditionHasNoPlaceDetailOccupationOrGodparents) {
  // The parts that differ come from fields 12 to 15: godfather, godmother, place detail and
  // occupation. The earlier edition stops at field 11, so the remark in that field survives in
  // both notes while the birthplace shrinks from "Saint Malo chapelle Saint Yves" to "Saint Malo".
  const std::string entete = "jour;mois;annee;sexe;prenoms;nom\r\n";
  // Child, father and mother are persons 1, 2 and 3, so the parents' union reads 2+3. The day and
  // month of the act, 3/2, become the child's birth date in the identity and also stand in the
  // "CHR" line of the person text.
  Comparer(kBapteme,
           entete + testing_releves::Ligne(15, {{1, "3"}, {2, "2"}, {3, "1750"}, {4, "F"}, {5, "Marie Anne"},
                                                {6, "Le Goff"}, {7, "Yves"}, {8, "Le Goff"}, {9, "Jeanne"}, {10, "Roux"},
                                                {11, "n\xE9" "e la veille"}, {12, "Pierre Roux"}, {13, "Anne Le Goff"},
                                                {14, "chapelle Saint Yves"}, {15, "laboureur"}}),
           {
               {"personnes", Nombre_Personnes, "3", "3"},
               {"enfant", Identite_De(1), "Le Goff;Marie Anne;;3/2;", "Le Goff;Marie Anne;;3/2;"},
               {"naissance", Naissance_De(1), "1750", "1750"},
               {"texte de l'enfant", Texte_De(1),
                "|Le.Goff \xB6Marie.Anne $Saint.Malo.chapelle.Saint.Yves\r\nCHR 3/2/1750 \xB0Saint.Malo",
                "|Le.Goff \xB6Marie.Anne $Saint.Malo\r\nCHR 3/2/1750 \xB0Saint.Malo"},
               {"lieu de naissance", [] { return Lire_LieuNaissance(1); }, "Saint Malo chapelle Saint Yves", "Saint Malo"},
               {"texte du p\xE8re", Texte_De(2), "|Le.Goff \xB6Yves\r\nOCCU \\laboureur", "|Le.Goff \xB6Yves"},
               {"m\xE8re", Identite_De(3), "Roux;Jeanne;;;", "Roux;Jeanne;;;"},
               {"union", [] { return std::to_string(Lire_Epoux(1)) + "+" + std::to_string(Lire_Epouse(1)); }, "2+3", "2+3"},
               {"note", Note,
                "3/2/1750 chapelle Saint Yves\r\nEnfant Marie Anne Le Goff Sexe : F\r\n\tP\xE8re Yves Le Goff laboureur\r\n"
                "\tM\xE8re Jeanne Roux\r\n\tParrain Pierre Roux\r\n\tMarraine Anne Le Goff\r\n\r\nn\xE9" "e la veille",
                "3/2/1750\r\nEnfant Marie Anne Le Goff Sexe : F\r\n\tP\xE8re Yves Le Goff\r\n\tM\xE8re Jeanne Roux\r\n\r\n"
                "n\xE9" "e la veille"},
               {"titre", [] { return Lire_TitreDocument(1); }, "Relev\xE9 Bapt\xEAme Saint Malo", "Relev\xE9 Bapt\xEAme Saint Malo"},
           });
  // A godfather alone, after an empty remark.
  Comparer(kBapteme, entete + testing_releves::Ligne(15, {{1, "1"}, {2, "1"}, {3, "1750"}, {4, "H"}, {5, "Luc"}, {6, "Roy"}, {12, "Pierre Roux"}}),
           {{"note", Note, "1/1/1750\r\nEnfant Luc Roy Sexe : H\r\n\tParrain Pierre Roux", "1/1/1750\r\nEnfant Luc Roy Sexe : H"}});
}

// ---- burials: markers, spouse, age table, remark -----------------------------------------

const std::string kEnteteSepulture = "jour;mois;annee;sexe;prenoms;nom;age\r\n";

// Builds a whole file, header included, for one burial on 15 March 1750 of a man named Luc Roy, to
// which the caller adds fields.
std::string Sepulture(const Champs& autres) {
  Champs champs = {{1, "15"}, {2, "3"}, {3, "1750"}, {4, "H"}, {5, "Luc"}, {6, "Roy"}};
  // The additions go after the defaults, and a field given twice has to take its last value. The
  // spouse test depends on it: its {4, "F"} follows the default {4, "H"}, and the expected union
  // 2+1 holds only for a woman.
  champs.insert(champs.end(), autres.begin(), autres.end());
  return kEnteteSepulture + testing_releves::Ligne(15, champs);
}

// The father has no surname field here and takes the deceased's, Roy. The spouse comes from a
// single field, where the word in capitals is the surname: "+Marie DURAND" gives DURAND and Marie.
// The remark of field 13 is in the note under both editions, but the current one also appends it
// to the deceased's person text.
TEST_F(Editions, BurialsTheEarlierEditionKnowsFewerMarkersAndKeepsTheRemarkInTheNote) {
  Comparer(kSepulture,
           kEnteteSepulture + testing_releves::Ligne(15, {{1, "15"}, {2, "3"}, {3, "1750"}, {4, "H"}, {5, "Jean Marie"},
                                                          {6, "Roy"}, {7, "Nourisson"}, {8, "+ Pierre"}, {10, "Anne"},
                                                          {11, "Le Goff +"}, {12, "+Marie DURAND"},
                                                          {13, "mort de la fi\xE8vre"}, {15, "Saint Servan"}}),
           {
               {"personnes", Nombre_Personnes, "4", "4"},
               {"d\xE9" "funt", Identite_De(1), "Roy;Jean Marie;;15/03;15/3", "Roy;Jean Marie;;;15/3"},
               {"naissance", Naissance_De(1), "1750", ""},
               {"d\xE9" "c\xE8s", Deces_De(1), "1750", "1750"},
               {"texte du d\xE9" "funt", Texte_De(1),
                "|Roy \xB6Jean.Marie ~Saint.Malo $Saint.Servan\r\nBURI 15/3/1750 ^Saint.Malo\r\nmort de la fi\xE8vre",
                "|Roy \xB6Jean.Marie ~Saint.Malo $Saint.Servan\r\nBURI 15/3/1750 ^Saint.Malo"},
               {"p\xE8re", Identite_De(2), "Roy;Pierre;;;BEF", "Roy;+ Pierre;;;"},
               {"r\xF4le du p\xE8re", Role_De(2), kPereDecede, "FATH"},
               {"m\xE8re", Identite_De(3), "Le Goff;Anne;;;BEF", "Le Goff +;Anne;;;"},
               {"texte de la m\xE8re", Texte_De(3), "|Le.Goff \xB6" "Anne", "|Le.Goff.+ \xB6" "Anne"},
               {"r\xF4le de la m\xE8re", Role_De(3), kMereDecedee, "MOTH"},
               {"conjoint", Identite_De(4), "DURAND;Marie;;;BEF", "DURAND;+Marie;;;"},
               {"d\xE9" "c\xE8s du conjoint", Deces_De(4), "1750", ""},
               {"r\xF4le du conjoint", Role_De(4), kConjointeDecedee, "WIFE"},
               {"union", [] { return std::to_string(Lire_Epoux(2)) + "+" + std::to_string(Lire_Epouse(2)); }, "1+4", "1+4"},
               {"note", Note,
                "15/3/1750\r\nD\xE9" "funt Jean Marie Roy Sexe : H Naissance : Nourisson de Saint Servan\r\n"
                "\tP\xE8re + Pierre Roy\r\n\tM\xE8re Anne Le Goff +\r\n\tConjoint +Marie DURAND\r\n\r\nmort de la fi\xE8vre",
                "15/3/1750\r\nD\xE9" "funt Jean Marie Roy Sexe : H Naissance : Nourisson de Saint Servan\r\n"
                "\tP\xE8re + Pierre Roy\r\n\tM\xE8re Anne Le Goff +\r\n\tConjoint +Marie DURAND\r\n\r\nmort de la fi\xE8vre"},
           });
}

// In these cases the earlier edition accepts one form alone, a blank and "+" at the end of the
// first names. "Jean +" and "Anne +" mark a death, whereas "feu Jean", "+ Jean" and "MARTIN+" stay
// part of the name. Capitalised "Feu" is a marker under neither edition.
TEST_F(Editions, BurialsParentsMarkersUnderEachEdition) {
  struct Cas {
    Champs champs;
    // 2 for the father, 3 for the mother. Unlike in the marriage cases, the mother keeps number 3
    // even when the father is not named, so the number alone tells which parent is checked.
    int32_t personne;
    const char *courante, *anterieure;
  } cas[] = {
      {{{8, "feu Jean"}}, 2, "Roy;Jean;;;BEF", "Roy;feu Jean;;;"},
      {{{8, "Jean +"}}, 2, "Roy;Jean;;;BEF", "Roy;Jean;;;BEF"},
      {{{8, "+ Jean"}}, 2, "Roy;Jean;;;BEF", "Roy;+ Jean;;;"},
      {{{8, "Feu Jean"}}, 2, "Roy;Feu Jean;;;", "Roy;Feu Jean;;;"},
      {{{10, "Anne +"}, {11, "MARTIN"}}, 3, "MARTIN;Anne;;;BEF", "MARTIN;Anne;;;BEF"},
      {{{10, "+Anne"}, {11, "MARTIN"}}, 3, "MARTIN;Anne;;;BEF", "MARTIN;+Anne;;;"},
      {{{10, "Anne"}, {11, "feue MARTIN"}}, 3, "MARTIN;Anne;;;BEF", "feue MARTIN;Anne;;;"},
      {{{10, "Anne"}, {11, "MARTIN+"}}, 3, "MARTIN;Anne;;;BEF", "MARTIN+;Anne;;;"},
      {{{10, "Anne"}, {11, "+ MARTIN"}}, 3, "MARTIN;Anne;;;BEF", "+ MARTIN;Anne;;;"},
  };
  for (const Cas& c : cas) {
    const int32_t n = c.personne;
    const bool mere = n == 3;
    // Derives the expected role from the expected identity, so the table need not repeat it: an
    // identity ending in "BEF" calls for the role of a dead parent, another for "FATH" or "MOTH".
    // This ties the two records together, since a marker read for one must be read for the other.
    const auto role = [](const std::string& identite, bool m) {
      // The length test comes first because size() - 3 is unsigned: on a shorter text it would
      // wrap round and compare would throw std::out_of_range.
      const bool mort = identite.size() > 3 && identite.compare(identite.size() - 3, 3, "BEF") == 0;
      return mort ? (m ? kMereDecedee : kPereDecede) : std::string(m ? "MOTH" : "FATH");
    };
    // A parent marked dead gets the year of the burial, 1750, as year of death; otherwise the year
    // stays empty. The subtraction needs an identity of at least three characters, which the rows
    // of the table satisfy.
    const auto deces = [](const std::string& identite) {
      return identite.compare(identite.size() - 3, 3, "BEF") == 0 ? std::string("1750") : std::string();
    };
    Comparer(kSepulture, Sepulture(c.champs),
             {{c.courante, Identite_De(n), c.courante, c.anterieure},
              {c.courante, Role_De(n), role(c.courante, mere), role(c.anterieure, mere)},
              {c.courante, Deces_De(n), deces(c.courante), deces(c.anterieure)}});
  }
}

// The identity and the role are decided separately. For a man whose relation reads "veuve de",
// both editions mark the spouse dead in the identity, but the earlier one still gives the role
// "WIFE". A lone "DURAND" with no relation is taken as a surname and leaves the spouse unmarked.
TEST_F(Editions, BurialsTheDeadSpousesRoleUnderEachEdition) {
  struct Cas {
    const char *sexe, *conjoint, *relation;
    const char *identite, *role;                    // Telvora2001
    const char *identiteAnterieure, *roleAnterieur;  // Telvora99
  } cas[] = {
      // The earlier edition: the dead spouse's role for the deceased's own word only.
      {"H", "Marie DURAND", "veuf de", "DURAND;Marie;;;BEF", "Conjointe", "DURAND;Marie;;;BEF", "Conjointe"},
      {"H", "Marie DURAND", "veuve de", "DURAND;Marie;;;BEF", "Conjointe", "DURAND;Marie;;;BEF", "WIFE"},
      {"F", "Pierre ROY", "veuve de", "ROY;Pierre;;;BEF", "Conjoint", "ROY;Pierre;;;BEF", "Conjoint"},
      {"F", "Pierre ROY", "veuf de", "ROY;Pierre;;;BEF", "Conjoint", "ROY;Pierre;;;BEF", "HUSB"},
      // No "+" on the spouse in the earlier edition.
      {"F", "+Pierre ROY", "", "ROY;Pierre;;;BEF", "Conjoint", "ROY;+Pierre;;;", "HUSB"},
      {"H", "Marie +DURAND", "\xE9poux de", "DURAND;Marie;;;BEF", "Conjointe", "+DURAND;Marie;;;", "WIFE"},
      {"H", "DURAND", "", "DURAND;;;;", "WIFE", "DURAND;;;;", "WIFE"},
  };
  // Turns the table's short words into the accented role texts and lets "WIFE" and "HUSB" through
  // unchanged.
  const auto role = [](const std::string& r) {
    return r == "Conjointe" ? kConjointeDecedee : r == "Conjoint" ? kConjointDecede : r;
  };
  for (const Cas& c : cas) {
    // The deceased is person 1 and the spouse person 2, and the union is read as husband, then
    // wife. A deceased woman therefore gives 2+1, a deceased man 1+2.
    const std::string femme = std::string(c.sexe) == "F" ? "2+1" : "1+2";
    Comparer(kSepulture, Sepulture({{4, c.sexe}, {12, c.conjoint}, {14, c.relation}}),
             {{c.conjoint, Identite_De(2), c.identite, c.identiteAnterieure},
              {c.conjoint, Role_De(2), role(c.role), role(c.roleAnterieur)},
              {c.conjoint, [] { return std::to_string(Lire_Epoux(1)) + "+" + std::to_string(Lire_Epouse(1)); }, femme, femme}});
  }
}

// The expected dates follow from counting back from the burial. "18m" before March 1750 is
// September 1748; "2 sem" before 15 March is 14 days, so 1 March with "CAL"; "10 jours" gives 5
// March without it. "1720-1725" keeps the later year as the birth year and puts the earlier one in
// "BET 1720 AND".
TEST_F(Editions, BurialsTheAgeTableUnderEachEdition) {
  struct Cas {
    const char* age;
    int jour, mois;  // the burial, in 1750
    // quatrieme is the text that goes into the fourth part of the identity, as in
    // "Roy;Luc;;CAL;15/3", where the year itself is stored apart.
    const char *naissance, *quatrieme;                      // Telvora2001
    const char *naissanceAnterieure, *quatriemeAnterieure;  // Telvora99
  } cas[] = {
      {"30 ans", 12, 3, "1720", "CAL", "1720", "CAL"},
      {"1 an", 12, 3, "1749", "CAL", "1749", "CAL"},
      {"3 mois", 12, 3, "1749", "CAL DEC", "1749", "CAL DEC"},
      {"2 mois", 12, 3, "1750", "CAL JAN", "1750", "CAL JAN"},
      {"18m", 12, 3, "1748", "CAL SEP", "1748", "CAL SEP"},
      {"2 sem", 15, 3, "1750", "CAL 01/03", "1750", "CAL 01/03"},
      {"10 jours", 15, 3, "1750", "05/03", "1750", "05/03"},
      {"Nourisson", 15, 3, "1750", "15/03", "", ""},
      {"1720", 12, 3, "1720", "", "1720", ""},
      {"1720-1725", 12, 3, "1725", "BET 1720 AND", "1725", "BET 1720 AND"},
      {"12/03/1720", 12, 3, "1720", "12/03", "1720", "12/03"},
      // A value below 1000: the earlier edition reads it as a year, which
      // must lie in the calendar (100 to 9999).
      {"30", 12, 3, "1720", "CAL", "", ""},
      {"150", 12, 3, "1600", "CAL", "150", ""},
      {"majeur", 12, 3, "1750", "CAL", "", ""},
  };
  for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
    // Naissance_Defunt is called directly, with no import and no base, so the global edition is
    // all that has to be set here.
    Choisir_Edition(e);
    const bool courante = e == Edition::Telvora2001;
    for (const Cas& c : cas) {
      const NaissanceDefunt n = Naissance_Defunt(c.age, 1750, c.mois, vb::DateSerial(1750, c.mois, c.jour));
      EXPECT_EQ(n.annee, courante ? c.naissance : c.naissanceAnterieure) << c.age << (courante ? "" : " (Telvora99)");
      EXPECT_EQ(n.quatrieme, courante ? c.quatrieme : c.quatriemeAnterieure) << c.age << (courante ? "" : " (Telvora99)");
    }
  }
  // Through the import: the identity and the note.
  Comparer(kSepulture, Sepulture({{7, "30"}}),
           {{"30", Identite_De(1), "Roy;Luc;;CAL;15/3", "Roy;Luc;;;15/3"},
            {"30", Naissance_De(1), "1720", ""},
            {"30", Note, "15/3/1750\r\nD\xE9" "funt Luc Roy Sexe : H Naissance : 30", "15/3/1750\r\nD\xE9" "funt Luc Roy Sexe : H Naissance : 30"}});
}

// ---- ascendancy lists: the same under both -------------------------------------------------

TEST_F(Editions, AscendancyListsAreTheSameUnderBothEditions) {
  const std::string liste = "1;Yves;Martin;H;instituteur;13;11;1899;Saint Malo\r\n"
                            "3;Catherine;Tanguy;;;;;1870\r\n"
                            "2;Mathurin;Martin;;;;;1870;;;;1912;;12;6;1895;Brest\r\n";
  Comparer(kAscendance, liste,
           {
               {"personnes", Nombre_Personnes, "3", "3"},
               {"1", Identite_De(1), "Martin;Yves;;13/11;", "Martin;Yves;;13/11;"},
               {"texte de 1", Texte_De(1), "|Martin \xB6Yves $Saint.Malo\r\nOCCU \\instituteur",
                "|Martin \xB6Yves $Saint.Malo\r\nOCCU \\instituteur"},
               {"parents", [] { return std::to_string(Lire_Pere(1)) + "+" + std::to_string(Lire_Mere(1)); }, "2+3", "2+3"},
               {"union", [] { return std::to_string(Lire_Epoux(1)) + "+" + std::to_string(Lire_Epouse(1)); }, "2+3", "2+3"},
               {"unions de 2 et 3", [] { return std::to_string(Union_Personne(2, 1)) + std::to_string(Union_Personne(3, 1)); }, "11", "11"},
               {"mariage", [] { return vb::Trim(Lire_AnneeDebutMariage(1)) + " " + Lire_TexteMariage(1); }, "1895 12/6 @Brest",
                "1895 12/6 @Brest"},
               {"d\xE9" "c\xE8s de 2", Deces_De(2), "1912", "1912"},
           });
}

// ---- a file that gives no act ---------------------------------------------------------

TEST_F(Editions, AFileThatGivesNoActReplacesNothingAndSaysSo) {
  // One line serves the three imports of acts. It is good enough for each of them to make a base,
  // whatever meaning that import gives to fields 5 and 6.
  const std::string acte = testing_releves::Ligne(15, {{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Luc"}, {6, "Roy"}});
  const std::string ancetre = "1;Luc;Roy\r\n";
  struct Fichier {
    const char* quoi;
    // A std::string and not a const char*, because the picture holds NUL bytes. It is built with
    // its length, 20, since construction from a plain literal would stop at the first NUL.
    std::string octets;
    // The unreadable line named, for the three acts' imports and for the
    // ascendancy (0: the file holds no act at all).
    int32_t ligne, ligneAscendance;
  } fichiers[] = {
      {"empty", "", 0, 0},
      {"header alone", kEntete, 0, 0},
      {"picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20), 2, 1},
      {"GEDCOM", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Luc /Roy/\r\n0 TRLR\r\n", 2, 1},
  };
  const std::pair<Importeur, const std::string*> imports[] = {
      {kMariage, &acte}, {kBapteme, &acte}, {kSepulture, &acte}, {kAscendance, &ancetre}};
  for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
    for (const auto& [importeur, bon] : imports) {
      // The pair holds a pointer, so comparing addresses is enough to tell the ascendancy import,
      // which has no header line and numbers its bad line differently.
      const bool ascendance = bon == &ancetre;
      // A good import comes first, so that a base exists at CheminBase for the bad file to leave
      // alone.
      ASSERT_TRUE(Importer_Sous(e, importeur, (ascendance ? "" : kEntete) + *bon));
      // Closed before the snapshot, so that the bytes read are those of the finished file and a
      // later close cannot change them.
      Fermer_Base();
      const std::string avant = testing_support::ReadFile(CheminBase);
      for (const Fichier& f : fichiers) {
        SCOPED_TRACE(f.quoi);
        const int32_t ligne = ascendance ? f.ligneAscendance : f.ligne;
        const std::string releve = base.dossier.File("Rel.1750.txt");
        // The expectation must be set before the import that shows the message. Message 2840 takes
        // the file alone; 2841 takes the file and the number of the unreadable line.
        messages.ExpectMsgBox(ligne == 0 ? Remplacer_Param1(Lire_Message(2840), releve)
                                         : Remplacer_Param2(Remplacer_Param1(Lire_Message(2841), releve),
                                                            std::to_string(ligne)));
        EXPECT_FALSE(Importer_Sous(e, importeur, f.octets));
        EXPECT_TRUE(messages.AllUsed());
        EXPECT_TRUE(BaseOuverte.empty());
        // The execution frame must be gone as well: a failed import that left it visible would
        // still look like a running job.
        EXPECT_FALSE(vb::Jobs().Visible());
        // Compared byte for byte after each bad file. All of them share one snapshot, so damage
        // done by one would also show in the checks after it.
        EXPECT_EQ(testing_support::ReadFile(CheminBase), avant);
        // The new base is built in this work file beside the real one, and giving up has to delete
        // it.
        EXPECT_FALSE(vb::FileExists(CheminBase + ".import"));
      }
    }
  }
}

// ---- a text longer than the base reads back --------------------------------------------

TEST_F(Editions, AFortyThousandCharacterFieldIsCutToWhatTheBaseReadsBackAndTold) {
  // 40000 characters exceed the 32000 allowed for a note below. Both strings must outlive the
  // table's construction, because the field lists hold bare pointers to their characters.
  const std::string long1(40000, 'a'), long2(40000, 'b');
  struct Cas {
    const char* quoi;
    Importeur importeur;
    std::string octets;
  } cas[] = {
      // The first free note (the event's note), the husband's surname (the
      // event's label, the note, the identity, the person text).
      {"mariage", kMariage,
       kEntete + testing_releves::Ligne(31, {{1, "1"}, {2, "1"}, {3, "1750"}, {5, long1.c_str()}, {20, long2.c_str()}})},
      {"bapt\xEAme", kBapteme,
       kEntete + testing_releves::Ligne(15, {{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Luc"}, {6, long1.c_str()},
                                            {11, long2.c_str()}})},
      {"s\xE9pulture", kSepulture,
       kEntete + testing_releves::Ligne(15, {{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Luc"}, {6, long1.c_str()},
                                            {13, long2.c_str()}})},
  };
  for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.quoi);
      messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2842), "2"));
      // The added act has a date and no names. It shows that an act written after a cut one still
      // gets its own event, type and date.
      ASSERT_TRUE(Importer_Sous(e, c.importeur, c.octets + testing_releves::Ligne(3, {{1, "2"}, {2, "1"}, {3, "1751"}})));
      EXPECT_TRUE(messages.AllUsed());
      // Saved and opened again, everything reads back without an incident.
      ASSERT_TRUE(Enregistrer_Base());
      const std::string note = Lire_CommentaireEvenement(1), lieu = Lire_LieuEvenement(1);
      // The two bounds together show that the note lost its end and not its whole content.
      EXPECT_GT(note.size(), 30000u);
      EXPECT_LE(note.size(), 32000u);
      EXPECT_EQ(lieu, "Saint Malo");
      // Place and label are stored in the same main text of the event. The cut has to fall on the
      // longest part, the label, so the short place beside it reads back whole and the label still
      // keeps over 20000 characters.
      EXPECT_GT(Lire_LibelleEvenement(1).size(), 20000u);
      EXPECT_EQ(Lire_TypeEvenement(2).empty(), false);
      EXPECT_EQ(Lire_DateEvenement(2), vb::DateSerial(1751, 1, 2));
      // Six bytes are the whole word, since the accented letter takes one byte in Windows-1252.
      EXPECT_EQ(Lire_TitreDocument(1).substr(0, 6), "Relev\xE9");
      // The person text is not subject to that cut: the surname must be found there with its full
      // 40000 characters.
      EXPECT_NE(Lire_TextePersonne(1).find(long1), std::string::npos);
    }
  }
  // Two editions times three imports, one message each; a further message would break the count.
  EXPECT_TRUE(messages.asked().size() == 6);
}

// ---- the person overflow call --------------------------------------------------------------

TEST_F(Editions, EveryImportTellsTheLayerEachTimeItRaisesTheHighestPersonNumber) {
  // The spy wraps the real record layer and notes the calls in appels. It is declared before pose,
  // which holds its address, so pose is destroyed first and does not outlast it.
  testing_support::EspionDebordement espion(Tv2RecordLayer());
  testing_support::PoseCouche pose(&espion);
  using Appels = std::vector<std::pair<int32_t, int32_t>>;
  // Husband and wife with no parents named, so each line creates two persons. The line is used
  // twice in the file, which makes four calls.
  const std::string mariage =
      testing_releves::Ligne(31, {{1, "1"}, {2, "1"}, {3, "1750"}, {4, "Luc"}, {5, "Roy"}, {12, "Anne"}, {13, "Le Goff"}});
  struct Cas {
    const char* quoi;
    Importeur importeur;
    std::string octets;
    // Pairs of the highest number before and after each raise, in order. A chain starts at 0 for
    // the new base, and each pair begins where the one before it ended.
    Appels appels;
  } cas[] = {
      {"mariages", kMariage, kEntete + mariage + mariage, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"bapt\xEAmes", kBapteme,
       // The child, the father named and the mother "?".
       kEntete + testing_releves::Ligne(15, {{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Luc"}, {6, "Roy"}, {7, "Yves"}}),
       {{0, 1}, {1, 2}, {2, 3}}},
      {"s\xE9pultures", kSepulture, Sepulture({{12, "Anne ROUX"}}), {{0, 1}, {1, 2}}},
      // Sosa numbers raise it only when higher: 3 after 40000 does not.
      {"ascendance", kAscendance, "1;Yves;Martin\r\n40000;Jean;Martin\r\n3;Anne;Roux\r\n", {{0, 1}, {1, 40000}}},
  };
  for (Edition e : {Edition::Telvora2001, Edition::Telvora99}) {
    for (const Cas& c : cas) {
      // Cleared for each import, otherwise the calls of the preceding case would be compared too.
      espion.appels.clear();
      ASSERT_TRUE(Importer_Sous(e, c.importeur, c.octets)) << c.quoi;
      EXPECT_EQ(espion.appels, c.appels) << c.quoi << (e == Edition::Telvora99 ? " (Telvora99)" : "");
      // The last raise must leave the final value. For the ascendancy that is 40000 although the
      // list has three lines, since the highest number counts and not how many persons there are.
      EXPECT_EQ(NumeroMaxPersonne, c.appels.back().second) << c.quoi;
    }
  }
  EXPECT_TRUE(messages.asked().empty());
}

}  // namespace
