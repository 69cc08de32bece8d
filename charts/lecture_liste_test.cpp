/*
 * Checks the reader against lists written by hand and against one produced by the writers
 * themselves. The hand-written cases go through the fixture's Ecrire, which puts the bytes in a
 * file of a test folder and returns its path for the reader, called with an explicit count.
 * Decrire flattens a record into one string, so that a comparison covers all its fields at once.
 * The last case fills the list through the Ajouter functions and calls the reader without
 * arguments.
 */
#include "charts/lecture_liste.h"

#include <gtest/gtest.h>

#include "charts/liste_affichage.h"
#include "charts/liste_affichage_test_support.h"
#include "platform/files.h"
#include "testing/test_folder.h"

namespace R_GRAPHE {
namespace {

// Fields that a kind does not use show their defaults, such as p0 or empty brackets.
// std::to_string prints the size with six decimals, so 7.5 reads 7.500000.
std::string Decrire(const EnregistrementGraphe& e) {
  std::string d(1, e.genre);
  for (int32_t v : {e.x1, e.y1, e.x2, e.y2}) d += " " + std::to_string(v);
  d += " p" + std::to_string(e.epaisseur) + " c" + std::to_string(e.couleur) + " t" + std::to_string(e.taille);
  return d + " [" + e.texte + "]";
}

class LectureListe : public ::testing::Test {
 protected:
  std::string Ecrire(const std::string& octets) {
    const std::string chemin = dossier.File("liste.tvp");
    testing_support::WriteFile(chemin, octets);
    return chemin;
  }
  testing_support::TestFolder dossier;
};

TEST_F(LectureListe, RecordsAreReadOnceWithTheirFields) {
  // The third record has a comma inside its quotes, which must not split the field. The count of 5
  // leaves the header out.
  const ListeGraphe liste = Lire_ListeAffichage(Ecrire("2,3,31000,34500\r\n"
                                                       "\"C\",100,-50,40,20,2,-1\r\n"
                                                       "\"L\",0,0,10,10,255\r\n"
                                                       "\"T\",\"A, B\x94#C\",5,6,7.5\r\n"
                                                       " \"L\" , 1 , 2 ,3,4, -1\n"  // blanks, a lone LF
                                                       "\"T\",\"\",0,0,8\r\n"),
                                                5);
  EXPECT_EQ(liste.feuilletsVerticaux, 2);
  EXPECT_EQ(liste.feuilletsHorizontaux, 3);
  EXPECT_EQ(liste.hauteurGraphe, 31000);
  EXPECT_EQ(liste.largeurGraphe, 34500);
  std::vector<std::string> lus;
  for (const auto& e : liste.enregistrements) lus.push_back(Decrire(e));
  EXPECT_EQ(lus, (std::vector<std::string>{
                     "C 100 -50 40 20 p2 c-1 t0.000000 []",
                     "L 0 0 10 10 p0 c255 t0.000000 []",
                     "T 5 6 0 0 p0 c0 t7.500000 [A, B\x94#C]",
                     "L 1 2 3 4 p0 c-1 t0.000000 []",
                     "T 0 0 0 0 p0 c0 t8.000000 []",
                 }));
}

TEST_F(LectureListe, AnUnreadableRecordIsLeftOutAndTheOthersAreRead) {
  const char* mauvais[] = {
      "\"C\",1,2,3,4,2",                  // a field missing
      "\"L\",1,2,3,4,-1,9",               // a field too many
      "\"L\",1,2,x,4,-1",                 // not a number
      "\"L\",1,2,,4,-1",                  // an empty number
      "\"C\",1,2,3,4,70000,-1",           // a pen width beyond 16 bits
      "\"L\",1,2,3,4294967296,-1",        // beyond 32 bits
      "\"T\",\"sans fin,1,2,8",           // a text without its closing quote
      "\"T\",texte,1,2,8",                // a text without quotes
      "\"T\",\"a\",1,2,1e40",             // a size beyond a Single
      "\"X\",1,2",                        // another kind
      "C,1,2,3,4,2,-1",                   // a kind without quotes
      "",
  };
  for (const char* ligne : mauvais) {
    SCOPED_TRACE(ligne);
    // The bad line stands between two good ones. The count of 3 covers all three lines, so the
    // last is reached only if the bad one is skipped without ending the read.
    const ListeGraphe liste =
        Lire_ListeAffichage(Ecrire(std::string("1,1,100,100\r\n\"L\",1,1,2,2,-1\r\n") + ligne + "\r\n\"L\",3,3,4,4,-1\r\n"), 3);
    // Stops the test on a wrong size, since the next check indexes the second record.
    ASSERT_EQ(liste.enregistrements.size(), 2u);
    EXPECT_EQ(liste.enregistrements[1].x1, 3);
  }
}

TEST_F(LectureListe, TheCountBoundsTheRecordsAndAMissingFileGivesNone) {
  const std::string chemin = Ecrire("1,1,100,100\r\n\"L\",1,1,2,2,-1\r\n\"L\",3,3,4,4,-1\r\n");
  // The file holds two records: a count of 1 stops before the second, a count of 5 ends with the
  // file.
  EXPECT_EQ(Lire_ListeAffichage(chemin, 1).enregistrements.size(), 1u);
  EXPECT_EQ(Lire_ListeAffichage(chemin, 5).enregistrements.size(), 2u);
  EXPECT_TRUE(Lire_ListeAffichage(chemin, 0).enregistrements.empty());
  const ListeGraphe absente = Lire_ListeAffichage(dossier.File("absente.tvp"), 3);
  EXPECT_TRUE(absente.enregistrements.empty());
  EXPECT_EQ(absente.hauteurGraphe, 0);
}

TEST_F(LectureListe, TheCurrentChartsListIsReadAsItsWritersLeftIt) {
  // The writers keep the file open: the reader closes it first.
  liste_affichage_test::DossierListe dossierListe;
  // Set before the first Ajouter call, which writes them into the header.
  FeuilletsVerticaux = 1;
  FeuilletsHorizontaux = 2;
  Ajouter_Case(10, 20, 30, 40, 3, 65280);
  Ajouter_Texte("Élise \"Lulu\"", 1, 2, 9.5f);
  const ListeGraphe liste = Lire_ListeAffichage();
  ASSERT_EQ(liste.enregistrements.size(), 2u);
  EXPECT_EQ(Decrire(liste.enregistrements[0]), "C 10 20 30 40 p3 c65280 t0.000000 []");
  // The inner quotes were written as \x94, so the reader does not take them for the end of the
  // text.
  EXPECT_EQ(Decrire(liste.enregistrements[1]), "T 1 2 0 0 p0 c0 t9.500000 [Élise \x94Lulu\x94]");
  EXPECT_EQ(liste.feuilletsHorizontaux, 2);
  // These globals outlive the test, so they go back to 0.
  FeuilletsVerticaux = FeuilletsHorizontaux = 0;
}

}  // namespace
}  // namespace R_GRAPHE
