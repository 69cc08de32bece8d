/*
 * Checks the import of an ancestor list end to end: each test writes a text file, imports it, then
 * reads persons, unions and the sorted order back through the base's own accessors. The expected
 * links follow from the numbers alone: person n has father 2n and mother 2n+1, and that couple's
 * union is number n. The fixture opens the message catalogue, points the import at one base in a
 * temporary folder and restores the shared state afterwards. The base, its settings and the
 * import's capacities are globals, so a test that imports more than once relies on the helper
 * closing the previous base first.
 */
#include "exchange/registers/importer_ascendance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/display_names.h"
#include "base/documents.h"
#include "base/marriages.h"
#include "base/orders.h"
#include "base/ouverture.h"
#include "base/person_texts.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/message.h"
#include "exchange/registers/importer_bapteme.h"
#include "exchange/registers/registres.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "platform/settings.h"
#include "platform/strings.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

using testing_support::BaseDeTest;
using testing_support::FrenchCataloguePath;
using testing_support::ScriptedMessages;
using testing_support::WriteFile;

namespace {

// 17 fields from the pairs (field number, value).
std::string Ligne(std::initializer_list<std::pair<int, const char*>> valeurs) {
  // Eighteen slots so that a field number is its own index; slot 0 stays unused and the loop below
  // starts at 1.
  std::vector<std::string> f(18);
  for (const auto& v : valeurs) f[static_cast<size_t>(v.first)] = v.second;
  std::string l;
  for (size_t k = 1; k <= 17; ++k) l.append(k > 1 ? ";" : "").append(f[k]);
  return l + "\r\n";
}

// The five parts of the identity text as stored, joined again.
std::string Identite(int32_t n) {
  // The order is surname, first names, other first names, day code of birth, day code of death. An
  // absent part leaves its semicolon, so "Martin;Pierre;;;" has three empty parts.
  return std::string(Lire_Nom(n))
      .append(";")
      .append(Lire_Prenom(n))
      .append(";")
      .append(Lire_AutresPrenoms(n))
      .append(";")
      .append(Lire_JourNaissanceCode(n))
      .append(";")
      .append(Lire_JourDecesCode(n));
}

// The sorted order is numbered from 1 and holds person numbers, so it can be shorter than the
// highest person number when the list has gaps.
std::vector<int32_t> Ordre() {
  std::vector<int32_t> o;
  for (int32_t k = 1; k <= NbPersonnesTriees; ++k) o.push_back(Personne_Triee(k));
  return o;
}

class Ascendances : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogue has to be open before a test builds its expected messages with Lire_Message.
    ASSERT_TRUE(Ouvrir_Catalogue(FrenchCataloguePath()));
    DossierTravail = base.dossier.Path();
  }
  void TearDown() override {
    // The progress display outlives a test that stopped halfway, so it is ended here and the next
    // test starts without it.
    if (vb::Jobs().Visible()) vb::Jobs().End();
    // Withdraws the capacities set by a test; they come from a variable local to that test and
    // must not serve a later one.
    registres::Fixer_CapacitesImport(nullptr);
    Fermer_Catalogue();
  }
  // Writes the bytes as the source file and imports them into Asc.tv2. A base left open by an
  // earlier import in the same test is closed first, so the new import replaces it.
  bool Importer(const std::string& octets) {
    if (BaseOuverte == "1") Fermer_Base();
    NomFichier = base.dossier.File("Asc.txt");
    WriteFile(NomFichier, octets);
    base.Choisir("Asc.tv2");
    NomBase = "Asc";
    return Importer_Ascendance();
  }

  BaseDeTest base{"Asc.tv2"};
  ScriptedMessages messages;
};

// Fields 6 to 8 are day, month and year of birth and 9 its place, 10 to 13 the same for the death,
// 14 to 17 for the marriage. The marriage fields are filled on purpose, since number 1 has no
// child whose number could name the union.
const std::string kUn = Ligne({{1, "1"}, {2, "Jean"}, {3, "Martin"}, {4, "M"}, {5, "laboureur"}, {6, "3"},
                               {7, "4"}, {8, "1780"}, {9, "Saint Malo"}, {12, "1840"}, {13, "Dinan"},
                               {14, "9"}, {15, "9"}, {16, "1805"}, {17, "Rennes"}});
// No sex is given, so it has to come from the even number. The marriage of 12/6/1775 belongs to
// union 1, the number of the couple's child.
const std::string kDeux = Ligne({{1, "2"}, {2, "Pierre"}, {3, "Martin"}, {8, "1750"}, {14, "12"}, {15, "6"},
                                 {16, "1775"}, {17, "Saint Malo"}});
// The two-word names show how spaces are coded in the person's text, and the death has a day
// without a month.
const std::string kTrois = Ligne({{1, "3"}, {2, "Anne Marie"}, {3, "Le Goff"}, {10, "2"}});

TEST_F(Ascendances, AChildAndItsParentsGiveTheRecordsByteForByteInEitherOrder) {
  // The child comes first in one text and last in the other, so a link must hold whether the
  // person it names has been read yet or not.
  for (const std::string& texte : {kUn + kDeux + kTrois, kTrois + kDeux + kUn}) {
    SCOPED_TRACE(texte.substr(0, 2));
    ASSERT_TRUE(Importer(texte));
    EXPECT_TRUE(messages.asked().empty());
    EXPECT_EQ(BaseOuverte, "1");
    EXPECT_FALSE(vb::Jobs().Visible());
    EXPECT_EQ(NumeroMaxPersonne, 3);
    EXPECT_EQ(NbPersonnesTriees, 3);
    EXPECT_EQ(NumeroMaxMariage, 1);
    EXPECT_EQ(PersonneAffichee, 1);

    // The letter given in field 4 is kept as it stands; the parents, who have none, get H and F
    // from their even and odd numbers.
    EXPECT_EQ(Lire_Sexe(1), "M");
    EXPECT_EQ(Identite(1), "Martin;Jean;;3/4;");
    EXPECT_EQ(vb::Trim(Lire_AnneeNaissance(1)), "1780");
    EXPECT_EQ(vb::Trim(Lire_AnneeDeces(1)), "1840");
    // The death place follows the "~" and the occupation has a line of its own. Spaces inside a
    // place become dots, as in "Saint.Malo".
    EXPECT_EQ(Lire_TextePersonne(1), "|Martin \xB6Jean $Saint.Malo ~Dinan\r\nOCCU \\laboureur");
    EXPECT_EQ(Lire_Pere(1), 2);
    EXPECT_EQ(Lire_Mere(1), 3);
    // Person 1's marriage fields name no union.
    EXPECT_EQ(Union_Personne(1, 1), 0);

    EXPECT_EQ(Lire_Sexe(2), "H");
    EXPECT_EQ(Identite(2), "Martin;Pierre;;;");
    EXPECT_EQ(Lire_TextePersonne(2), "|Martin \xB6Pierre");
    EXPECT_EQ(Lire_Sexe(3), "F");
    EXPECT_EQ(Identite(3), "Le Goff;Anne Marie;;;2");
    // The literal is cut after \xB6 because the A of "Anne" is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(Lire_TextePersonne(3), "|Le.Goff \xB6" "Anne.Marie");
    for (int32_t parent : {2, 3}) {
      EXPECT_EQ(Enfant_Personne(parent, 1), 1);
      EXPECT_EQ(Enfant_Personne(parent, 2), 0);
      EXPECT_EQ(Union_Personne(parent, 1), 1);
      EXPECT_EQ(Union_Personne(parent, 2), 0);
    }
    EXPECT_EQ(Lire_Epoux(1), 2);
    EXPECT_EQ(Lire_Epouse(1), 3);
    EXPECT_EQ(vb::Trim(Lire_AnneeDebutMariage(1)), "1775");
    // The text holds day, month and place only; the year 1775 is stored apart.
    EXPECT_EQ(Lire_TexteMariage(1), "12/6 @Saint.Malo");

    // No event, no document: the caption stays the base's path.
    EXPECT_EQ(NumeroMaxEvenement, 0);
    EXPECT_EQ(NumeroMaxDocument, 0);
    EXPECT_EQ(DocumentTitre, 0);
    EXPECT_EQ(ModeTri, "2");
    EXPECT_EQ(AffichageNom[1], "FNAM");
    EXPECT_EQ(AffichageNom[2], "BIRN");
    // Name order: Le Goff, Martin Jean, Martin Pierre.
    EXPECT_EQ(Ordre(), (std::vector<int32_t>{3, 1, 2}));
  }
}

TEST_F(Ascendances, AfterABaptismImportEachNameIsShownOnceAndTheStoreKeepsThatOrder) {
  // A baptism import leaves its own three parts in memory.
  NomFichier = base.dossier.File("Bapt.txt");
  WriteFile(NomFichier, "entete\r\n1;2;1750;H;Luc;Roy\r\n");
  base.Choisir("Bapt.tv2");
  ASSERT_TRUE(Importer_Baptême("Brest"));
  // Without a third part left in memory, the checks below would pass even if the import never
  // cleared it.
  ASSERT_EQ(AffichageNom[3], "BIRN");
  Fermer_Base();

  ASSERT_TRUE(Importer("1;Yves;MARTIN\r\n"));
  EXPECT_EQ(Nom_PersonneSeul(1), "Yves MARTIN");
  EXPECT_EQ(JoindreAffichageNom(), "FNAM/BIRN/");
  Fermer_Base();
  // Read from the settings store once the base is closed, so it shows what was saved and not what
  // is in memory.
  EXPECT_EQ(vb::GetSetting(kAppReglages, CheminBase, "Affichage Nom"), "FNAM/BIRN/");
}

TEST_F(Ascendances, ALaterLineOfTheCoupleReplacesOnlyWhatItGives) {
  // The place alone on the mother's line: the text is "@" and the place, the year stays.
  ASSERT_TRUE(Importer(kUn + kDeux + Ligne({{1, "3"}, {2, "Anne"}, {3, "Roux"}, {17, "Saint Malo"}})));
  // Field 16 is empty on the mother's line, so the father's 1775 is kept.
  EXPECT_EQ(vb::Trim(Lire_AnneeDebutMariage(1)), "1775");
  // The text is replaced as a whole: the father's "12/6" goes although the mother's line gives no
  // day.
  EXPECT_EQ(Lire_TexteMariage(1), "@Saint.Malo");
  // A day without a month, a month without a day.
  ASSERT_TRUE(Importer(Ligne({{1, "1"}, {2, "Luc"}, {6, "5"}, {11, "7"}}) +
                       Ligne({{1, "2"}, {2, "Yves"}, {15, "6"}})));
  // A day or a month alone is stored without the slash, and the missing surname leaves the leading
  // semicolon.
  EXPECT_EQ(Identite(1), ";Luc;;5;7");
  EXPECT_EQ(Lire_TexteMariage(1), "6 ");
  // "2;Jean;Dupont": a man with empty years.
  ASSERT_TRUE(Importer("2;Jean;Dupont\r\n"));
  EXPECT_EQ(Lire_Sexe(2), "H");
  EXPECT_EQ(Identite(2), "Dupont;Jean;;;");
  EXPECT_TRUE(vb::Trim(Lire_AnneeNaissance(2)).empty());
  EXPECT_TRUE(vb::Trim(Lire_AnneeDeces(2)).empty());
  // The link is written on person 1 although no line describes that person.
  EXPECT_EQ(Lire_Pere(1), 2);
  EXPECT_EQ(NumeroMaxMariage, 0);
}

TEST_F(Ascendances, ParentsWithoutTheirChildsLineAndCouplesWithoutAPartner) {
  // 1, 4 and 5: 2 has no line and gets its parents; three entries in the order.
  ASSERT_TRUE(Importer(Ligne({{1, "1"}, {2, "Jean"}}) + Ligne({{1, "4"}, {2, "Paul"}}) +
                       Ligne({{1, "5"}, {2, "Rose"}})));
  // The highest number used is 5, while only the three persons with a line are in the sorted
  // order.
  EXPECT_EQ(NumeroMaxPersonne, 5);
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Lire_Pere(2), 4);
  EXPECT_EQ(Lire_Mere(2), 5);
  EXPECT_EQ(Enfant_Personne(4, 1), 2);
  EXPECT_EQ(Lire_Epoux(2), 4);
  EXPECT_EQ(Lire_Epouse(2), 5);
  // Unions keep the child's number, so the highest is 2 although there is one couple.
  EXPECT_EQ(NumeroMaxMariage, 2);
  // Person 2 has no line, so 1 gets no father, even though 2 exists as the child of 4 and 5.
  EXPECT_EQ(Lire_Pere(1), 0);
  // 2 without 3: a father, no union.
  ASSERT_TRUE(Importer(Ligne({{1, "1"}, {2, "Jean"}}) + Ligne({{1, "2"}, {2, "Paul"}})));
  EXPECT_EQ(Lire_Pere(1), 2);
  EXPECT_EQ(Union_Personne(2, 1), 0);
  EXPECT_EQ(NumeroMaxMariage, 0);
  // Marriage fields on the line of 6 without 7: union 3 counted, no spouses.
  ASSERT_TRUE(Importer(Ligne({{1, "6"}, {2, "Paul"}, {16, "1760"}, {17, "Brest"}})));
  EXPECT_GE(NumeroMaxMariage, 3);
  EXPECT_EQ(vb::Trim(Lire_AnneeDebutMariage(3)), "1760");
  EXPECT_EQ(Lire_TexteMariage(3), "@Brest");
  EXPECT_EQ(Lire_Epoux(3), 0);
  EXPECT_EQ(Union_Personne(6, 1), 0);
  // The father's link needs only his own line: 6 / 2 = 3.
  EXPECT_EQ(Lire_Pere(3), 6);
}

TEST_F(Ascendances, EachCoupleHasTheUnionOfItsChildsNumber) {
  ASSERT_TRUE(Importer(Ligne({{1, "2"}, {2, "Paul"}}) + Ligne({{1, "3"}, {2, "Rose"}}) +
                       Ligne({{1, "4"}, {2, "Luc"}}) + Ligne({{1, "5"}, {2, "Lise"}})));
  // 2 and 3 are the parents of 1, hence union 1; 4 and 5 are the parents of 2, hence union 2.
  EXPECT_EQ(Union_Personne(2, 1), 1);
  EXPECT_EQ(Union_Personne(4, 1), 2);
  EXPECT_EQ(Union_Personne(5, 1), 2);
  EXPECT_EQ(Lire_Pere(2), 4);
  EXPECT_EQ(Lire_Mere(2), 5);
}

TEST_F(Ascendances, AHeaderIsSkippedAndABadNumberStopsAtItsLine) {
  // A first line without a number passes as a header; the cases below put the same kind of line
  // further down, where it stops the import.
  ASSERT_TRUE(Importer("Sosa;Prenoms;Nom\r\n" + kUn + kDeux));
  EXPECT_EQ(NbPersonnesTriees, 2);
  EXPECT_TRUE(messages.asked().empty());

  const std::string quatre = kUn + kDeux + kTrois + Ligne({{1, "4"}, {2, "Paul"}});
  struct Cas {
    std::string ligne;
    const char* pourquoi;
  } cas[] = {
      {Ligne({{1, "0"}, {2, "Zero"}}), "zero"},
      {Ligne({{1, "-3"}, {2, "Moins"}}), "negative"},
      {Ligne({{1, "abc"}, {2, "Texte"}}), "no number"},
      {"sans separateur\r\n", "no separator"},
      {"\r\n", "empty line"},
      {Ligne({{1, "33000000"}, {2, "Loin"}}), "beyond the capacity"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.pourquoi);
    // The box is announced before the import, which raises it while running.
    messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "5"));
    ASSERT_TRUE(Importer(quatre + c.ligne + Ligne({{1, "5"}, {2, "Apres"}})));
    EXPECT_TRUE(messages.AllUsed());
    EXPECT_EQ(NbPersonnesTriees, 4);
    EXPECT_EQ(NumeroMaxPersonne, 4);
    EXPECT_EQ(Lire_Prenom(4), "Paul");
    // Number 5 would be the mother of 2, so a zero here shows that the line after the bad one was
    // not read.
    EXPECT_EQ(Lire_Mere(2), 0);
  }
  // A smaller capacity: the number just above it.
  const CapacitesBase petite{6, 6, 6, 6};
  registres::Fixer_CapacitesImport(&petite);
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(979), "2"));
  ASSERT_TRUE(Importer(Ligne({{1, "6"}, {2, "Paul"}}) + Ligne({{1, "7"}, {2, "Rose"}})));
  EXPECT_EQ(NumeroMaxPersonne, 6);
  EXPECT_EQ(NumeroMaxMariage, 0);
  // The base reopens with what was kept.
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NumeroMaxPersonne, 6);
  EXPECT_EQ(Lire_Prenom(6), "Paul");
}

TEST_F(Ascendances, ANumberReadTwiceStopsTheImportNamingBothLines) {
  const std::string texte = Ligne({{1, "6"}, {2, "Paul"}}) + Ligne({{1, "1"}, {2, "Jean"}}) +
                            Ligne({{1, "6.2"}, {2, "Pierre"}}) + Ligne({{1, "7"}, {2, "Rose"}});
  messages.ExpectMsgBox(Remplacer_Param2(Remplacer_Param1(Lire_Message(2974), "3"), "1"));
  ASSERT_TRUE(Importer(texte));
  EXPECT_TRUE(messages.AllUsed());
  EXPECT_EQ(NbPersonnesTriees, 2);
  EXPECT_EQ(Lire_Prenom(6), "Paul");
  // The file gave 6 first; the sorted order puts Jean before Paul.
  EXPECT_EQ(Ordre(), (std::vector<int32_t>{1, 6}));
}

TEST_F(Ascendances, SpreadsheetRowsAreNoLinesAndAnInjectedFailureKeepsTheOldBase) {
  // Sixteen separators make seventeen empty fields, as a spreadsheet writes a blank row. Such a
  // row is skipped, whereas a line with nothing on it stops the import.
  ASSERT_TRUE(Importer(kUn + std::string(16, ';') + "\r\n" + kDeux + std::string(16, ';') + "\r\n"));
  EXPECT_EQ(NbPersonnesTriees, 2);
  EXPECT_TRUE(messages.asked().empty());
  Fermer_Base();
  const std::string avant = testing_support::ReadFile(base.dossier.File("Asc.tv2"));
  // The hook fails on every fifth call, so four writes succeed first and the import breaks off
  // once work has begun. The static counter keeps the count between calls.
  AvantEcritureDisque = [] {
    static int compte = 0;
    if (++compte % 5 == 0) vb::Raise(vb::ErrDiskFull);
  };
  messages.ExpectMsgBox(Remplacer_Param1(Lire_Message(2930), vb::ErrorDescription(vb::ErrDiskFull)));
  std::string t;
  for (int n = 1; n <= 60; ++n) t += std::to_string(n) + ";Jean;Martin;;;;;1750\r\n";
  EXPECT_FALSE(Importer(t));
  // The hook is global and would break later writes too. The check above is an EXPECT, so a
  // failure there still reaches this line.
  AvantEcritureDisque = nullptr;
  EXPECT_EQ(testing_support::ReadFile(base.dossier.File("Asc.tv2")), avant);
  EXPECT_TRUE(BaseOuverte.empty());
  EXPECT_FALSE(vb::Jobs().Visible());
  // The new base is built in this side file, which must not remain after the failure.
  EXPECT_FALSE(vb::FileExists(base.dossier.File("Asc.tv2.import")));
}

}  // namespace
