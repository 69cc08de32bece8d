#include "base/person_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "base/persons_test_support.h"
#include "base/display_names.h"
#include "common/code_table.h"
#include "common/message.h"
#include "common/packed.h"
#include "platform/runtime.h"

using persons_test::BaseTest;

namespace {

std::string Liste(const std::vector<int32_t>& numeros) {
  std::string l;
  for (int32_t n : numeros) l += Coder_Long(n);
  return l;
}

std::vector<int32_t> Numeros(const std::string& liste, size_t taille = 4) {
  std::vector<int32_t> v;
  for (size_t i = 0; i + taille <= liste.size(); i += taille) v.push_back(Decoder_Long(liste.substr(i, 4)));
  return v;
}

class ListesTest : public BaseTest {};

// ---- children ----------------------------------------------------------------

struct CasEnfants {
  std::vector<std::string> annees;  // birth years, in the order the children are added
  std::vector<int> ordre;           // the list that results, by index into annees
};
void PrintTo(const CasEnfants& c, std::ostream* os) { *os << ::testing::PrintToString(c.annees); }

class OrdreEnfants : public ListesTest, public ::testing::WithParamInterface<CasEnfants> {};

TEST_P(OrdreEnfants, AddedChildrenAreOrderedByBirthYearKey) {
  int32_t parent = Nouvelle_Personne();
  std::vector<int32_t> enfants;
  for (const std::string& annee : GetParam().annees) {
    int32_t e = Nouvelle_Personne();
    if (!annee.empty()) Ecrire_AnneeNaissance(e, annee);
    enfants.push_back(e);
    Maj_EnfantsPersonne(parent, e, "A");
  }
  std::vector<int32_t> attendu;
  for (int i : GetParam().ordre) attendu.push_back(enfants[static_cast<size_t>(i)]);
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(parent)), attendu);
  Rouvrir();
  EXPECT_EQ(Numeros(Lire_EnfantsPersonne(parent)), attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cles, OrdreEnfants,
    ::testing::Values(
        // Equal keys keep the order in which they came, the new one last.
        CasEnfants{{"1850", "1848", "1850"}, {1, 0, 2}},
        // No birth year is the key "0000": before every dated child.
        CasEnfants{{"1850", "1848", ""}, {2, 1, 0}},
        // " 850" is the key "0850", an earlier year than 1848.
        CasEnfants{{"1848", "850", "1900"}, {1, 0, 2}},
        CasEnfants{{"1900"}, {0}}));

TEST_F(ListesTest, PersonWithoutChildren) {
  int32_t n = Nouvelle_Personne();
  EXPECT_EQ(Enfant_Personne(n, 1), 0);
  EXPECT_EQ(Lire_EnfantsPersonne(n), "");
  const int32_t aucune = 0;
  EXPECT_EQ(Lire_EnfantsPersonne(aucune), "");
}

// ---- simple lists ----------------------------------------------------------

TEST_F(ListesTest, RemovingTakesOutTheFirstOccurrenceOnly) {
  int32_t n = Nouvelle_Personne();
  for (int32_t m : {7, 8, 7}) Maj_UnionsPersonne(n, m, "A");
  Maj_UnionsPersonne(n, 7, "S");
  EXPECT_EQ(Numeros(Lire_UnionsPersonne(n)), (std::vector<int32_t>{8, 7}));
  int32_t fin = FinBase;
  Maj_UnionsPersonne(n, 99, "S");  // not there: written again unchanged
  EXPECT_EQ(Numeros(Lire_UnionsPersonne(n)), (std::vector<int32_t>{8, 7}));
  EXPECT_EQ(FinBase, fin + 12);
  DonneesModifiees = " ";
  Maj_UnionsPersonne(n, 5, "X");  // no such operation: nothing written
  EXPECT_EQ(FinBase, fin + 12);
  EXPECT_EQ(DonneesModifiees, "1");
  EXPECT_EQ(Union_Personne(n, 2), 7);
  EXPECT_EQ(Union_Personne(n, 3), 0);
}

TEST_F(ListesTest, StoredListEndsWithZeroAndEmptyListHasNoPosition) {
  int32_t n = Nouvelle_Personne();
  Maj_DocumentsPersonne(n, 3, "A");
  Maj_DocumentsPersonne(n, 4, "A");
  int32_t position = Personne::Lire_Champ(n, 45);
  EXPECT_EQ(Lire_Base(position, 12), Liste({3, 4, 0}));
  Maj_DocumentsPersonne(n, 3, "S");
  Maj_DocumentsPersonne(n, 4, "S");
  EXPECT_EQ(Personne::Lire_Champ(n, 45), 0);
  EXPECT_EQ(Document_Personne(n, 1), 0);
}

// Lists are read to their terminator: a rewrite keeps every entry.
TEST_F(ListesTest, ListsLongerThan200EntriesAreKeptWhole) {
  int32_t n = Nouvelle_Personne();
  std::vector<int32_t> documents;
  for (int32_t d = 1; d <= 250; ++d) documents.push_back(d);
  Ecrire_DocumentsPersonne(n, Liste(documents));
  Rouvrir();
  EXPECT_EQ(Numeros(Lire_DocumentsPersonne(n)).size(), 250u);
  Maj_DocumentsPersonne(n, 251, "A");
  Rouvrir();
  documents.push_back(251);
  EXPECT_EQ(Numeros(Lire_DocumentsPersonne(n)), documents);
  EXPECT_EQ(Document_Personne(n, 251), 251);
  // The grid shows the first 200.
  for (int32_t d : documents) Document(d, "T", "");
  EXPECT_EQ(Personne::Lignes_GrilleDocuments(n).size(), 200u);
}

// However many pieces a list takes to read, it reads whole: lists ending
// on either side of a piece's end, of 4- and 8-byte entries.
TEST_F(ListesTest, ListsReadWholeWhereverTheirPiecesEnd) {
  for (int32_t longueur : {1, 31, 32, 33, 159, 160, 161, 700}) {
    int32_t n = Nouvelle_Personne();
    std::vector<int32_t> enfants;
    for (int32_t c = 1; c <= longueur; ++c) enfants.push_back(c);
    Ecrire_EnfantsPersonne(n, Liste(enfants));
    for (int32_t c = 1; c <= longueur; ++c) Maj_LiensPersonne(n, c, "1", "A");
    Rouvrir();
    EXPECT_EQ(Numeros(Lire_EnfantsPersonne(n)), enfants) << longueur;
    EXPECT_EQ(Lire_LiensPersonne(n).size(), static_cast<size_t>(longueur) * 8) << longueur;
    EXPECT_EQ(Enfant_Personne(n, longueur), longueur);
    EXPECT_EQ(Lien_Personne(n, longueur), longueur);
  }
}

TEST_F(ListesTest, ListWithoutTerminatorEndsWithTheBase) {
  int32_t n = Nouvelle_Personne();
  Maj_UnionsPersonne(n, 1, "A");
  int32_t position = Ajouter_Base(Liste({5, 6}));  // no 0 after it
  Personne::Ecrire_Champ(n, 29, position);
  Personne::Vider_CachesListes();
  EXPECT_EQ(Numeros(Lire_UnionsPersonne(n)), (std::vector<int32_t>{5, 6}));
  Personne::Ecrire_Champ(n, 29, FinBase + 100);  // beyond the base
  Personne::Vider_CachesListes();
  EXPECT_EQ(Lire_UnionsPersonne(n), "");
}

// ---- links -------------------------------------------------------------------

TEST_F(ListesTest, LinksKeepTheirRelationCode) {
  int32_t n = Nouvelle_Personne(), a = Nouvelle_Personne(), b = Nouvelle_Personne();
  Maj_LiensPersonne(n, a, "Parrain", "A");
  Maj_LiensPersonne(n, b, "GODP", "A");
  Maj_LiensPersonne(n, a, "Témoin", "A");
  Rouvrir();
  EXPECT_EQ(Numeros(Lire_LiensPersonne(n), 8), (std::vector<int32_t>{a, b, a}));
  EXPECT_EQ(Lire_CodeLien(n, 1), "Parrain");
  EXPECT_EQ(Lire_CodeLien(n, 3), "Témoin");
  EXPECT_EQ(Lire_CodeLien(n, 4), "");
  EXPECT_EQ(Lien_Personne(n, 4), 0);

  // "S" looks at the first pair of that person only: another relation
  // removes nothing, even though the third pair has it.
  Maj_LiensPersonne(n, a, "Témoin", "S");
  EXPECT_EQ(Numeros(Lire_LiensPersonne(n), 8), (std::vector<int32_t>{a, b, a}));
  Maj_LiensPersonne(n, a, "Parrain", "S");
  EXPECT_EQ(Numeros(Lire_LiensPersonne(n), 8), (std::vector<int32_t>{b, a}));

  // "M" gives pair k a new code.
  const int32_t deux = 2;
  Maj_LiensPersonne(n, deux, "Ami", "M");
  EXPECT_EQ(Lire_CodeLien(n, 2), "Ami");
  EXPECT_EQ(Lire_CodeLien(n, 1), "GODP");
}

TEST_F(ListesTest, ACodeCannotEndItsTextEarly) {
  int32_t n = Nouvelle_Personne(), a = Nouvelle_Personne();
  Maj_LiensPersonne(n, a, "Voisin #2", "A");
  Maj_LiensPersonne(n, a, std::string(60, 'x'), "A");
  EXPECT_EQ(Lire_CodeLien(n, 1), "Voisin *2");
  EXPECT_EQ(Lire_CodeLien(n, 2), std::string(49, 'x'));
}

// ---- events ------------------------------------------------------------------

TEST_F(ListesTest, AnAddedEventMovesBeforeLaterEvents) {
  int32_t n = Nouvelle_Personne();
  for (auto [e, jour] : {std::pair{1, 300}, {2, 100}, {3, 300}, {4, 200}}) Evenement(e, jour);
  Maj_EvenementsPersonne(n, 1, "HUSB", "A");
  Maj_EvenementsPersonne(n, 2, "CHIL", "A");
  EXPECT_EQ(Numeros(Lire_EvenementsPersonne(n), 8), (std::vector<int32_t>{2, 1}));
  Maj_EvenementsPersonne(n, 3, "WIFE", "A");  // the same date as event 1: stays after it
  Maj_EvenementsPersonne(n, 4, "DEAD", "A");
  EXPECT_EQ(Numeros(Lire_EvenementsPersonne(n), 8), (std::vector<int32_t>{2, 4, 1, 3}));
  // The roles travel with their events.
  EXPECT_EQ(Lire_RoleEvenement(n, 1), "CHIL");
  EXPECT_EQ(Lire_RoleEvenement(n, 2), "DEAD");
  EXPECT_EQ(Lire_RoleEvenement(n, 4), "WIFE");

  const int32_t trois = 3;
  Maj_EvenementsPersonne(n, trois, "WITN", "M");
  EXPECT_EQ(Lire_RoleEvenement(n, 3), "WITN");
  Maj_EvenementsPersonne(n, 4, "autre rôle", "S");  // the role is not compared
  EXPECT_EQ(Numeros(Lire_EvenementsPersonne(n), 8), (std::vector<int32_t>{2, 1, 3}));
}

TEST_F(ListesTest, ADeceasedWomansRoleIsSaidInTheFeminine) {
  const int32_t homme = Personne_Essai("ROY;Luc;;;", "H"), femme = Personne_Essai("ROUX;Anne;;;", "F");
  Evenement(1, 100);
  Evenement(2, 200);
  for (const int32_t p : {homme, femme}) {
    Maj_EvenementsPersonne(p, 1, "DEAD", "A");
    Maj_EvenementsPersonne(p, 2, "WITN", "A");
  }
  EXPECT_EQ(Role_Affiche(homme, 1), Convertir_CodeLibelle("DEAD"));
  EXPECT_EQ(Role_Affiche(femme, 1), Lire_Message(919));
  EXPECT_EQ(Role_Affiche(femme, 2), Convertir_CodeLibelle("WITN"));
  // What the windows and the exports read stays the code's label.
  EXPECT_EQ(::Libelle_RoleEvenement(femme, 1), Convertir_CodeLibelle("DEAD"));
}

TEST_F(ListesTest, SortingInOrderWritesNothing) {
  int32_t n = Nouvelle_Personne();
  Evenement(1, 100);
  Evenement(2, 200);
  Maj_EvenementsPersonne(n, 1, "HUSB", "A");
  Maj_EvenementsPersonne(n, 2, "HUSB", "A");
  int32_t fin = FinBase;
  Trier_EvenementsPersonne(n);
  EXPECT_EQ(FinBase, fin);
}

TEST_F(ListesTest, RolePositionsThatAreNoTextReadEmpty) {
  int32_t n = Nouvelle_Personne();
  Ecrire_EvenementsPersonne(n, Liste({1, 900000000, 2, 0}));
  EXPECT_EQ(Lire_RoleEvenement(n, 1), "");
  EXPECT_EQ(Lire_RoleEvenement(n, 2), "");
  EXPECT_EQ(Evenement_Personne(n, 2), 2);
}

// ---- grid rows -------------------------------------------------------------

TEST_F(ListesTest, EventRows) {
  int32_t n = Nouvelle_Personne();
  const int32_t jour = vb::DayNumber(1850, 3, 12);
  Evenement(5, jour, "Naissance", "à Rennes");
  Evenement(7, kJourSansEntete, "Décès");
  Evenement(8, kJourSansDate, "Mariage");
  Evenement(9, vb::DayNumber(1899, 12, 31), "Recensement");
  Ecrire_EvenementsPersonne(n, Liste({5, 0, 6, 0, 7, 0, 8, 0, 9, 0}));
  // Event 6 has no header: no row, and event 7 is still read. An undated
  // event (8) has an empty date; the day after it is a date.
  EXPECT_THAT(Personne::Lignes_GrilleEvenements(n),
              ::testing::ElementsAre("5\t12/3/1850\t\tNaissance à Rennes", "7\t\t\tDécès ", "8\t\t\tMariage ",
                                     "9\t31/12/1899\t\tRecensement "));
}

TEST_F(ListesTest, DocumentRows) {
  int32_t n = Nouvelle_Personne();
  Document(2, "Acte de naissance", "Acte");
  Document(4, "Photo", "");
  for (int32_t d : {2, 3, 4}) Maj_DocumentsPersonne(n, d, "A");
  EXPECT_THAT(Personne::Lignes_GrilleDocuments(n), ::testing::ElementsAre("2\tActe de naissance\tActe", "4\tPhoto\t"));
}

}  // namespace
