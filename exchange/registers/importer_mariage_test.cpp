/*
 * Runs the marriage import end to end. Each test builds the bytes of a register, writes them to a
 * scratch folder, imports them over the base Mar.tv2 and reads the result back through global
 * accessors. The import takes its file and target from globals, so the fixture sets them before
 * every run. Message boxes are scripted, so an expected one is registered before the import that
 * shows it. The last two tests make disk writes fail through the global hook AvantEcritureDisque
 * and compare the base file with its earlier bytes.
 */
#include "exchange/registers/importer_mariage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/keyword_values.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/person_texts.h"
#include "base/ranks.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "exchange/registers/registres.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "testing/test_folder.h"
#include "testing/scripted_messages.h"

using testing_support::BaseDeTest;
using testing_support::ScriptedMessages;
using testing_support::FrenchCataloguePath;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

const std::string kEntete = "jour;mois;annee;prenoms;nom\r\n";

// 31 fields from the pairs (field number, value).
std::string Ligne(std::initializer_list<std::pair<int, const char*>> valeurs) {
  // 32 slots let a field number index its slot directly; slot 0 stays unused, and a number above
  // 31 would fall outside the vector. Fields not given stay empty.
  std::vector<std::string> f(32);
  for (const auto& v : valeurs) f[static_cast<size_t>(v.first)] = v.second;
  std::string l;
  // The separator goes before every field but the first, so a row always has 30 semicolons, even
  // when its last fields are empty.
  for (size_t k = 1; k <= 31; ++k) l.append(k > 1 ? ";" : "").append(f[k]);
  return l + "\r\n";
}

class Mariages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(FrenchCataloguePath()));
    DossierTravail = base.dossier.Path();
  }
  // Jobs and the message catalogue are shared by all tests, so a job that a failed import left
  // showing is ended here and not passed on to the next test.
  void TearDown() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    Fermer_Catalogue();
  }
  // The octets are written as given, which lets a test choose the encoding. Each call overwrites
  // Mar.1750.txt, and NomFichier and the chosen base must be set before the import starts, since
  // only the parish is passed to it.
  bool Importer(const std::string& octets, const std::string& paroisse = "Saint Malo") {
    NomFichier = base.dossier.File("Mar.1750.txt");
    WriteFile(NomFichier, octets);
    base.Choisir("Mar.tv2");
    NomBase = "Mar";
    return Importer_Mariage(paroisse);
  }
  // The role of person n in its first event.
  static std::string Role(int32_t n) { return Lire_RoleEvenement(n, 1); }

  BaseDeTest base{"Mar.tv2"};
  ScriptedMessages messages;
};

TEST_F(Mariages, OneActGivesItsPersonsUnionsEventAndTextsByteForByte) {
  // Fields 1 to 3 are the date, 4 to 11 the husband, his parents, origin and late wife, 12 to 14
  // the wife and her father, 21 and 22 the two ages. Age "25" gives 1750 - 25 = 1725; "majeure" is
  // no number, so it shows in the note only.
  const std::string l = Ligne({{1, "3"}, {2, "2"}, {3, "1750"}, {4, "Jean"}, {5, "Martin"}, {6, "feu Pierre"},
                               {8, "Anne"}, {9, "Roux"}, {10, "Paris dom Lyon"}, {11, "Marie Durand"},
                               {12, "Jeanne"}, {13, "Le Goff"}, {14, "Yves"}, {20, "t\xE9moins"}, {21, "25"},
                               {22, "majeure"}, {31, "fin"}});
  ASSERT_TRUE(Importer(kEntete + l));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_EQ(PersonneAffichee, 1);
  // husband, late wife, his father, his mother, wife, her father, her mother "?"
  ASSERT_EQ(NumeroMaxPersonne, 7);
  // Unions are numbered as they are created: 1 the husband and his late wife, 2 his parents, 3 the
  // marriage itself, 4 the wife's parents.
  ASSERT_EQ(NumeroMaxMariage, 4);
  ASSERT_EQ(NumeroMaxEvenement, 1);

  EXPECT_EQ(Lire_Nom(1), "Martin");
  EXPECT_EQ(Lire_Prenom(1), "Jean");
  EXPECT_EQ(Lire_Sexe(1), "H");
  EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), "1725");
  EXPECT_EQ(Lire_JourNaissanceCode(1), "CAL");
  // The origin "Paris dom Lyon" is split at "dom": the part before it follows "$", the part after
  // it goes on a RESI line behind "%".
  EXPECT_EQ(Lire_TextePersonne(1), "|Martin \xB6Jean $Paris\r\nRESI %Lyon");
  EXPECT_EQ(Role(1), "HUSB");

  EXPECT_EQ(Lire_Nom(2), "Durand");
  EXPECT_EQ(Lire_Prenom(2), "Marie");
  EXPECT_EQ(Lire_Sexe(2), "F");
  // The act tells only that she was dead by the wedding, so her death gets the year of the act
  // qualified by BEF.
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(2)), "1750");
  EXPECT_EQ(Lire_JourDecesCode(2), "BEF");
  EXPECT_EQ(Role(2), Lire_Message(1540));

  EXPECT_EQ(Lire_Prenom(3), "Pierre");
  EXPECT_EQ(Lire_Nom(3), "Martin");
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(3)), "1750");
  EXPECT_EQ(Role(3), Lire_Message(1537));
  EXPECT_EQ(Lire_Pere(1), 3);
  EXPECT_EQ(Lire_Mere(1), 4);
  EXPECT_EQ(Role(4), "MOTH");

  EXPECT_EQ(Lire_Nom(5), "Le Goff");
  // In the coded text a space inside a name becomes a dot, while the surname field keeps "Le Goff"
  // as written.
  EXPECT_EQ(Lire_TextePersonne(5), "|Le.Goff \xB6Jeanne");
  EXPECT_TRUE(vb::Trim(Lire_AnneeNaissance(5)).empty());
  EXPECT_EQ(Role(5), "WIFE");
  EXPECT_EQ(Lire_Nom(6), "Le Goff");
  EXPECT_EQ(Lire_Prenom(6), "Yves");
  EXPECT_EQ(Lire_Nom(7), "?");
  EXPECT_EQ(Lire_Prenom(7), "");

  // The widower's unions: the late wife's first, then the marriage.
  EXPECT_EQ(Union_Personne(1, 1), 1);
  EXPECT_EQ(Union_Personne(1, 2), 3);
  EXPECT_EQ(Lire_Epoux(2), 3);
  EXPECT_EQ(Lire_Epouse(2), 4);
  EXPECT_EQ(Lire_Epoux(3), 1);
  EXPECT_EQ(Lire_Epouse(3), 5);
  EXPECT_EQ(vb::Trim(Lire_AnneeDebutMariage(3)), "1750");
  EXPECT_EQ(Lire_TexteMariage(3), "3/2 @Saint.Malo");
  EXPECT_TRUE(Lire_TexteMariage(1).empty());
  EXPECT_EQ(Lire_Epoux(4), 6);

  // The note keeps the register's own wording, including "feu" and "dom", which the person records
  // take apart. The two spaces before "?" come from the mother's empty first names.
  EXPECT_EQ(Lire_CommentaireEvenement(1),
            "3/2/1750\r\nEpoux Jean Martin 25 ans - Paris dom Lyon\r\n\tP\xE8re feu Pierre Martin\r\n"
            "\tM\xE8re Anne Roux\r\n\tVeuf de Marie Durand\r\nEpouse Jeanne Le Goff majeure\r\n"
            "\tP\xE8re Yves Le Goff\r\n\tM\xE8re  ?\r\n\r\nt\xE9moins\r\n\r\nfin");
  EXPECT_EQ(Lire_LieuEvenement(1), "Saint Malo");
  EXPECT_EQ(Lire_LibelleEvenement(1), "Martin/Le Goff");
  EXPECT_EQ(Lire_TypeEvenement(1), "MARR");
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1750, 2, 3));

  EXPECT_EQ(DocumentTitre, 1);
  EXPECT_EQ(Lire_TitreDocument(1), "Relev\xE9 Mariage Saint Malo");
  EXPECT_EQ(Lire_FichierDocument(1), NomFichier);
  EXPECT_EQ(ModeTri, "2");
  EXPECT_EQ(AffichageNom[1], "FNAM");
  EXPECT_EQ(CodesDonneesIndividu[4], "%");
  EXPECT_TRUE(messages.asked().size() == 0);
}

// The year "50" is read as 1950 once and reused: the birth year must be 1950 - 25 = 1925, and not
// 50 - 25.
TEST_F(Mariages, ATwoDigitYearIsReadTheSameWayForEveryYearOfTheAct) {
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "3"}, {2, "2"}, {3, "50"}, {4, "Jean"}, {5, "Martin"}, {6, "feu Pierre"},
                                        {11, "Marie Durand"}, {12, "Jeanne"}, {13, "Le Goff"}, {21, "25"}})));
  EXPECT_EQ(Lire_DateEvenement(1), vb::DateSerial(1950, 2, 3));
  EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), "1925");
  // The late wife and the late father died before the marriage of 1950.
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(2)), "1950");
  EXPECT_EQ(vb::Trim(Lire_AnneeDeces(3)), "1950");
  const int32_t mariage = Union_Personne(1, 2);
  EXPECT_EQ(vb::Trim(Lire_AnneeDebutMariage(mariage)), "1950");
}

TEST_F(Mariages, ParentsMarkersOriginsAndDates) {
  // One act per row: the fields, the person to look at, and its expected names and death year. An
  // empty deces means no death year may be written; a jour of 0 skips the date check. The rows
  // show that markers are case-sensitive and depend on sex: "Feu" stays in a father's name, and
  // "feu" in a mother's.
  struct Cas {
    std::initializer_list<std::pair<int, const char*>> champs;
    int32_t personne;
    const char* prenom;
    const char* nom;
    const char* deces;
    int32_t jour;
  } cas[] = {
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {5, "Roy"}, {6, "feu Pierre"}}, 2, "Pierre", "Roy", "1750", 0},
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {5, "Roy"}, {6, "Pierre +"}}, 2, "Pierre", "Roy", "1750", 0},
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {5, "Roy"}, {6, "+ Pierre"}}, 2, "Pierre", "Roy", "1750", 0},
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {5, "Roy"}, {6, "Feu Pierre"}}, 2, "Feu Pierre", "Roy", "", 0},
      // A mother named by her first names alone is created alone.
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {5, "Roy"}, {8, "feue Anne"}}, 2, "Anne", "", "1750", 0},
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {5, "Roy"}, {8, "feu Anne"}}, 2, "feu Anne", "", "", 0},
      // An empty surname is "?", and the father's too.
      {{{1, "1"}, {2, "5"}, {3, "1750"}, {6, "Paul"}}, 2, "Paul", "?", "", 0},
      // 31 February falls back to the first of the month, no day and month to 1 January.
      {{{1, "31"}, {2, "2"}, {3, "1750"}}, 1, "", "?", "", vb::DateSerial(1750, 2, 1)},
      {{{3, "1750"}}, 1, "", "?", "", vb::DateSerial(1750, 1, 1)},
      // Day first, whatever the short-date setting.
      {{{1, "13"}, {2, "3"}, {3, "1750"}}, 1, "", "?", "", vb::DateSerial(1750, 3, 13)},
  };
  for (const Cas& c : cas) {
    ASSERT_TRUE(Importer(kEntete + Ligne(c.champs)));
    SCOPED_TRACE(c.prenom);
    EXPECT_EQ(Lire_Prenom(c.personne), c.prenom);
    EXPECT_EQ(Lire_Nom(c.personne), c.nom);
    EXPECT_EQ(vb::Trim(Lire_AnneeDeces(c.personne)), c.deces);
    if (*c.deces) {
      EXPECT_EQ(Lire_JourDecesCode(c.personne), "BEF");
    }
    if (c.jour) {
      EXPECT_EQ(Lire_DateEvenement(1), c.jour);
    }
    Fermer_Base();
  }
  // Only "dom" and "dom." separate origin from residence. The spelled-out "domicilié à" does not,
  // so the whole text stays one place with its spaces turned into dots.
  struct Origine {
    const char* champ;
    const char* texte;
  } origines[] = {
      {"Paris dom Lyon", "|Roy \xB6Luc $Paris\r\nRESI %Lyon"},
      {"Paris dom. Lyon", "|Roy \xB6Luc $Paris\r\nRESI %Lyon"},
      {"Saint Malo", "|Roy \xB6Luc $Saint.Malo"},
      {"Paris domicili\xE9 \xE0 Lyon", "|Roy \xB6Luc $Paris.domicili\xE9.\xE0.Lyon"},
  };
  for (const Origine& o : origines) {
    ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {4, "Luc"}, {5, "Roy"}, {10, o.champ}})));
    EXPECT_EQ(Lire_TextePersonne(1), o.texte) << o.champ;
    Fermer_Base();
  }
}

TEST_F(Mariages, AgesGiveABirthYearOnlyWhenTheyCan) {
  EXPECT_EQ(registres::Annee_Naissance(1750, 25), "1725");
  // Fractions are kept: 1750 - 25.5 is written as 1724.5. An age of 0, one too large to subtract
  // sensibly, or one that leads to year 0 gives an empty string.
  EXPECT_EQ(registres::Annee_Naissance(1750, 25.5), "1724.5");
  EXPECT_EQ(registres::Annee_Naissance(1750, 0), "");
  EXPECT_EQ(registres::Annee_Naissance(1750, 1e300), "");
  EXPECT_EQ(registres::Annee_Naissance(1750, 1750), "");
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Roy"}, {21, "majeur"},
                                        {13, "Lenoir"}, {22, "99999999999999999999"}})));
  EXPECT_TRUE(vb::Trim(Lire_AnneeNaissance(1)).empty());
  EXPECT_EQ(Lire_JourNaissanceCode(1), "");
  EXPECT_TRUE(vb::Trim(Lire_AnneeNaissance(2)).empty());
  // 33 characters reach just into the wife's line: 10 for the date line, 19 for the husband's and
  // 4 for "Epou". The unreadable age still appears in the note as text.
  EXPECT_EQ(Lire_CommentaireEvenement(1).substr(0, 33), "1/1/1750\r\nEpoux  Roy majeur\r\nEpou");
}

TEST_F(Mariages, ABadLineStopsTheImportAndKeepsTheActsBefore) {
  std::string t = kEntete;
  for (int k = 1; k <= 10; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Roy"}});
  t += "\r\n";
  t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Apres"}});
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "12"));
  ASSERT_TRUE(Importer(t));
  EXPECT_EQ(NumeroMaxEvenement, 10);
  // Each act gives two persons although only the husband's surname is filled in.
  EXPECT_EQ(NumeroMaxPersonne, 20);
  EXPECT_EQ(NombreEvenements, 10);
  // The file is closed: a second import reads it again; the base reopens.
  Fermer_Base();
  EXPECT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NumeroMaxPersonne, 20);
  Fermer_Base();

  struct Cas {
    std::string ligne;
    const char* numero;
  } cas[] = {
      {Ligne({{1, "1"}, {2, "1"}, {5, "Roy"}}), "2"},        // no year
      {Ligne({{1, "1"}, {2, "1"}, {3, "vers 1750"}}), "2"},  // no year either
      {"texte sans separateur\r\n", "2"},
  };
  // A first act that cannot be read: no act, so no base is made nor replaced.
  const std::string avant = testing_support::ReadFile(base.dossier.File("Mar.tv2"));
  for (const Cas& c : cas) {
    // With no act read yet the message is 2841, carrying the file and the line number, instead of
    // 979. The import returns false, leaves no base open and does not touch the file on disk.
    messages.ExpectMsgBox(
        Remplacer_Param2(Remplacer_Param1(Lire_Message(2841), base.dossier.File("Mar.1750.txt")), c.numero));
    ASSERT_FALSE(Importer(kEntete + c.ligne)) << c.ligne;
    EXPECT_TRUE(BaseOuverte.empty());
    EXPECT_EQ(testing_support::ReadFile(base.dossier.File("Mar.tv2")), avant);
  }
  EXPECT_TRUE(messages.AllUsed());
}

TEST_F(Mariages, SpreadsheetRowsOfEmptyCellsAreNoActs) {
  // Thirty semicolons make 31 empty cells. Such rows at the end are passed over without a message,
  // unlike the wholly blank line that stops an import when an act follows it.
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Roy"}}) + std::string(30, ';') +
                       "\r\n" + std::string(30, ';') + "\r\n"));
  EXPECT_EQ(NumeroMaxEvenement, 1);
  EXPECT_TRUE(messages.asked().empty());
}

TEST_F(Mariages, EventsGoInDateOrderEqualDatesAsTheBinarySearchPlacesThem) {
  const char* annees[] = {"1760", "1750", "1750", "1770", "1750", "1750", "1760"};
  std::string t = kEntete;
  for (const char* a : annees) t += Ligne({{1, "1"}, {2, "1"}, {3, a}});
  ASSERT_TRUE(Importer(t));
  // Each act goes in before the entry the search stops at among equal keys.
  std::vector<int32_t> attendu = {1};
  // The entry at index 0 is a filler, so that event numbers, which start at 1, index the dates
  // directly.
  std::vector<int32_t> jours = {0};
  for (const char* a : annees) jours.push_back(vb::DateSerial(std::stoi(a), 1, 1));
  for (int32_t e = 2; e <= 7; ++e) {
    // Replays the import's insertions on a plain vector. Ranks start at 1, hence the i - 1 and r -
    // 1. For example, event 2 (1750) goes before event 1 (1760), giving {2, 1}.
    const int32_t r = Rang_Insertion(static_cast<int32_t>(attendu.size()), jours[static_cast<size_t>(e)],
                                     [&](int32_t i) { return jours[static_cast<size_t>(attendu[static_cast<size_t>(i - 1)])]; });
    attendu.insert(attendu.begin() + (r - 1), e);
  }
  ASSERT_EQ(NombreEvenements, 7);
  for (int32_t k = 1; k <= 7; ++k) {
    EXPECT_EQ(Evenement_Trie(k), attendu[static_cast<size_t>(k - 1)]) << k;
    if (k > 1) {
      // Checks the date order on its own, because the expected list above is computed with
      // Rang_Insertion and would share its mistakes.
      EXPECT_LE(Lire_DateEvenement(Evenement_Trie(k - 1)), Lire_DateEvenement(Evenement_Trie(k)));
    }
  }
}

TEST_F(Mariages, Utf8FilesAndForbiddenCharacters) {
  // The row stops after five fields, so missing trailing fields count as empty. Stored text is
  // Windows-1252 (C3 A9 becomes E9), and "#" is replaced by "*" in names and parish alike.
  ASSERT_TRUE(Importer("\xEF\xBB\xBF" + kEntete + "1;1;1750;Jos\xC3\xA9;L\xC3\xA9on#x\r\n", "Sainte-H\xE9l\xE8ne#"));
  EXPECT_EQ(Lire_Prenom(1), "Jos\xE9");
  EXPECT_EQ(Lire_Nom(1), "L\xE9on*x");
  EXPECT_EQ(Lire_LieuEvenement(1), "Sainte-H\xE9l\xE8ne*");
  Fermer_Base();
  // Valid UTF-8 without a mark is read as UTF-8, other bytes as Windows-1252.
  ASSERT_TRUE(Importer(kEntete + "1;1;1750;Jos\xC3\xA9;Roy\r\n"));
  EXPECT_EQ(Lire_Prenom(1), "Jos\xE9");
  Fermer_Base();
  // E9 followed by ";" is not a valid UTF-8 sequence, so the file is read as Windows-1252.
  ASSERT_TRUE(Importer(kEntete + "1;1;1750;Jos\xE9;Roy\r\n"));
  EXPECT_EQ(Lire_Prenom(1), "Jos\xE9");
}

TEST_F(Mariages, ProgressEveryHundredActsAndAHeaderAloneReplacesNothing) {
  struct Vue : vb::JobView {
    std::vector<std::string> lignes;
    void JobChanged() override {
      // A view can be told of a change several times for the same text, so only a line that
      // differs from the last one is recorded.
      const std::string& l = vb::Jobs().Line2();
      if (!l.empty() && (lignes.empty() || lignes.back() != l)) lignes.push_back(l);
    }
    void HourglassChanged(bool) override {}
  } vue;
  vb::Jobs().SetView(&vue);
  std::string t = kEntete;
  for (int k = 1; k <= 250; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Roy"}});
  ASSERT_TRUE(Importer(t));
  // The view is a local object, so it must be detached before it goes out of scope.
  vb::Jobs().SetView(nullptr);
  EXPECT_EQ(NumeroMaxEvenement, 250);
  const std::vector<std::string> progres(vue.lignes.begin(), vue.lignes.begin() + 2);
  EXPECT_EQ(progres, (std::vector<std::string>{Lire_Message(644) + " 100", Lire_Message(644) + " 200"}));
  Fermer_Base();
  const std::string avant = testing_support::ReadFile(base.dossier.File("Mar.tv2"));
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2840), base.dossier.File("Mar.1750.txt")));
  EXPECT_FALSE(Importer(kEntete));
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(testing_support::ReadFile(base.dossier.File("Mar.tv2")), avant);
}

// A disk that fills up at any write of the import: either the import says
// no base was replaced and the old base and its settings are as they were,
// or the new base is in place whole, its surname index built.
int g_ecritures = 0, g_echecA = 0;

TEST_F(Mariages, AFullDiskAtAnyWriteKeepsTheOldBaseOrGivesTheNewOneWhole) {
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Roy"}})));
  AffichageNom.fill({});
  // Gives the old base a first column that an import does not write, so the stored setting shows
  // below whether the old or the new settings are in place.
  AffichageNom[1] = "NUMB";
  Fermer_Base();
  const std::string chemin = base.dossier.File("Mar.tv2");
  const std::string avant = ReadFile(chemin);
  std::string t = kEntete;
  for (int k = 1; k <= 3; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Autre"}, {12, "Anne"}, {13, "Le Goff"}});
  AvantEcritureDisque = [] {
    if (++g_ecritures == g_echecA) vb::Raise(vb::ErrDiskFull);
  };
  bool remplacee = false;
  // Fails write 1, then write 2 and so on, until an import ends before reaching the failing write
  // and so succeeds. The limit of 5000 ends the loop if that never happens.
  for (g_echecA = 1; !remplacee && g_echecA < 5000; ++g_echecA) {
    g_ecritures = 0;
    SCOPED_TRACE(g_echecA);
    ScriptedMessages reponses;
    reponses.AllowAnyMsgBox();
    remplacee = Importer(t);
    if (!remplacee) {
      ASSERT_EQ(reponses.MsgBoxPrompts(),
                std::vector<std::string>{Remplacer_Param1(Lire_Message(2930), vb::ErrorDescription(vb::ErrDiskFull))});
      ASSERT_EQ(ReadFile(chemin), avant);
      ASSERT_EQ(vb::GetSetting(kAppReglages, chemin, "Affichage Nom"), "NUMB/");
      // The new base is built beside the old one under the suffix ".import", and a failed import
      // must remove that file.
      ASSERT_FALSE(vb::FileExists(chemin + ".import"));
      continue;
    }
    // No failure came: the new base is the one in place, whole.
    EXPECT_TRUE(reponses.MsgBoxPrompts().empty());
    ASSERT_EQ(BaseOuverte, "1");
    Fermer_Base();
    // Reopening makes the checks read what was saved to disk, the surname index included, rather
    // than what the import left in memory.
    ASSERT_TRUE(Ouvrir_Base());
    EXPECT_EQ(NumeroMaxEvenement, 3);
    EXPECT_EQ(Chercher_EntreeIndex(1, "LE GOFF") != 0, true);
    EXPECT_EQ(vb::GetSetting(kAppReglages, chemin, "Affichage Nom"), "FNAM/OFNM/BIRN/");
  }
  AvantEcritureDisque = nullptr;
  EXPECT_TRUE(remplacee);
  // The loop adds one more after the successful pass, so a value above 5 means that at least four
  // different writes were made to fail.
  EXPECT_GT(g_echecA, 5);
}

TEST_F(Mariages, AFailureWhileReplacingLeavesTheOldBaseAsItWas) {
  ASSERT_TRUE(Importer(kEntete + Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Roy"}})));
  Fermer_Base();
  const std::string avant = ReadFile(base.dossier.File("Mar.tv2"));
  AvantEcritureDisque = [] {
    static int compte = 0;
    // Every fifth write fails, not just one, so writes made after the first failure can fail too.
    // Still, one message is expected and the old file must stay identical.
    if (++compte % 5 == 0) vb::Raise(vb::ErrDiskFull);
  };
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2930), vb::ErrorDescription(vb::ErrDiskFull)));
  std::string t = kEntete;
  for (int k = 1; k <= 50; ++k) t += Ligne({{1, "1"}, {2, "1"}, {3, "1750"}, {5, "Autre"}});
  EXPECT_FALSE(Importer(t));
  AvantEcritureDisque = nullptr;
  EXPECT_EQ(ReadFile(base.dossier.File("Mar.tv2")), avant);
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_FALSE(vb::FileExists(base.dossier.File("Mar.tv2.import")));
  // After the failure the global path must name the real base and not the temporary ".import"
  // file.
  EXPECT_EQ(CheminBase, base.dossier.File("Mar.tv2"));
}

}  // namespace
