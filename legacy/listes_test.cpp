/*
 * Runs the five per-person lists against a fresh test base and checks both what the readers return
 * and which bytes and column entries each store leaves. Tests common to the five go through a
 * table of function objects; the others call one list directly for its child order, codes, roles
 * or date order. FinBase is the shared measure: a store moves it by the bytes appended, so an
 * unchanged FinBase shows that nothing was written. A one-person cache stands in front of the
 * file, so a test that wants the stored bytes read back empties it between the write and the read.
 */
#include "legacy/listes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/events.h"
#include "base/person_lists.h"
#include "base/record_layer.h"
#include "common/code_table.h"
#include "common/message.h"
#include "common/packed.h"
#include "legacy/colonnes.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/testing_legacy.h"
#include "legacy/valeurs.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"
#include "testing/test_folder.h"

using testing_support::BaseColonnesDeTest;
using testing_support::ScriptedMessages;

namespace {

// The 2-byte form in which the lists hold a record number.
std::string N2(int32_t n) { return Coder_EntierPositif(n); }
// Built from a count because a literal of NUL bytes, turned into a std::string, would stop at its
// first NUL and compare as empty.
std::string Nuls(size_t n) { return std::string(n, '\0'); }

// Holds a fresh base and the scripted message boxes for each test. Both members are built before
// the constructor body runs, so the base is in place when the events are initialised. The event
// map is a global and keeps its entries from test to test unless it is cleared here.
class ListesTvd : public ::testing::Test {
 protected:
  ListesTvd() {
    NumeroMaxPersonne = NumeroMaxMariage = 100;
    // The event store answers the dates of the events of the sort.
    CarteEvenements.Entrees.clear();
    CarteEvenements.Journalises.clear();
    Initialiser_Evenements();
    Ouvrir_Catalogue(testing_support::TestCataloguePath());
  }
  ~ListesTvd() override { Fermer_Catalogue(); }
  // The bytes of the base file from `position`.
  std::string Octets(int32_t position, size_t longueur) { return Lire_Base(position, longueur); }
  // Person n's entry in a list column, as the column holds it.
  static std::string Entree(legacy::Champ champ, int32_t n) {
    // The length of 4 is given because an entry may hold NUL bytes: position 0 is four of them,
    // and a conversion without a length would yield an empty string.
    return std::string(legacy::Entree(legacy::Colonne_De(champ), n), 4);
  }
  BaseColonnesDeTest base;
  ScriptedMessages messages;
};

// The six operations of each list, for the tests that run over all five.
struct Operations {
  const char* nom;
  legacy::Champ champ;
  size_t taille;
  std::function<std::string(int32_t)> lire;
  std::function<int32_t(int32_t, int32_t)> element;
  std::function<void(int32_t, int32_t)> ajouter;  // "A" of a number
  std::function<void(int32_t, int32_t, const std::string&)> maj;  // any letter
  std::function<int32_t(int32_t)> position;
  std::function<void(int32_t, int32_t)> placer;
  bool donneesModifiees;  // the update sets DonneesModifiees
};

// Wraps the updates so that all five can be called with a person, a number and a letter. Links and
// events get a fixed code text; "S" on a link succeeds because it names the same "PARR" that the
// addition stored. Under "M" the number passed is the position of an entry for those two lists,
// not a record number.
std::vector<Operations> Les_Cinq() {
  return {
      {"enfants", legacy::Champ::Enfants, 2, legacy::Lire_EnfantsPersonne, legacy::Enfant_Personne,
       [](int32_t n, int32_t e) { legacy::Maj_EnfantsPersonne(n, e, "A"); },
       [](int32_t n, int32_t e, const std::string& op) { legacy::Maj_EnfantsPersonne(n, e, op); },
       legacy::Lire_PositionEnfants, legacy::Ecrire_PositionEnfants, true},
      {"unions", legacy::Champ::Unions, 2, legacy::Lire_UnionsPersonne, legacy::Union_Personne,
       [](int32_t n, int32_t e) { legacy::Maj_UnionsPersonne(n, e, "A"); },
       [](int32_t n, int32_t e, const std::string& op) { legacy::Maj_UnionsPersonne(n, e, op); },
       legacy::Lire_PositionUnions, legacy::Ecrire_PositionUnions, false},
      {"liens", legacy::Champ::Liens, 6, legacy::Lire_LiensPersonne, legacy::Lien_Personne,
       [](int32_t n, int32_t e) { legacy::Maj_LiensPersonne(n, e, "PARR", "A"); },
       [](int32_t n, int32_t e, const std::string& op) { legacy::Maj_LiensPersonne(n, e, "PARR", op); },
       legacy::Lire_PositionLiens, legacy::Ecrire_PositionLiens, true},
      {"evenements", legacy::Champ::Evenements, 6, legacy::Lire_EvenementsPersonne, legacy::Evenement_Personne,
       [](int32_t n, int32_t e) { legacy::Maj_EvenementsPersonne(n, e, "CHIL", "A"); },
       [](int32_t n, int32_t e, const std::string& op) { legacy::Maj_EvenementsPersonne(n, e, "CHIL", op); },
       legacy::Lire_PositionEvenements, legacy::Ecrire_PositionEvenements, true},
      {"documents", legacy::Champ::Documents, 2, legacy::Lire_DocumentsPersonne, legacy::Document_Personne,
       [](int32_t n, int32_t e) { legacy::Maj_DocumentsPersonne(n, e, "A"); },
       [](int32_t n, int32_t e, const std::string& op) { legacy::Maj_DocumentsPersonne(n, e, op); },
       legacy::Lire_PositionDocuments, legacy::Ecrire_PositionDocuments, true},
  };
}

TEST_F(ListesTvd, APersonWhoseEntriesAre0HasNothingInAnyList) {
  for (const Operations& o : Les_Cinq()) {
    SCOPED_TRACE(o.nom);
    EXPECT_EQ(o.position(7), 0);
    EXPECT_EQ(o.lire(7), "");
    EXPECT_EQ(o.element(7, 1), 0);
    EXPECT_EQ(o.lire(0), "");
    EXPECT_EQ(o.element(0, 1), 0);
  }
  EXPECT_EQ(legacy::Lire_CodeLien(7, 1), "");
  EXPECT_EQ(legacy::Libelle_Lien(7, 1), "");
  EXPECT_EQ(legacy::Lire_RoleEvenement(7, 1), "");
  // Reading must never append: the end of the base is still that of a new one.
  EXPECT_EQ(FinBase, legacy::kFinBaseNouvelle);
}

TEST_F(ListesTvd, EveryStoreAppendsTheWholeListAndItsTwoNulsAndRepointsTheEntry) {
  legacy::Maj_UnionsPersonne(1, 5, "A");
  // A new base ends at 3573, so the first list starts at 3574: 2 bytes for the union and 2 NULs
  // take it to 3577. The second store copies the whole list to 3578, 6 bytes long, and ends at
  // 3583. The first copy stays in the file with no entry pointing to it.
  EXPECT_EQ(Octets(3574, 4), N2(5) + Nuls(2));
  EXPECT_EQ(Entree(legacy::Champ::Unions, 1), Coder_Long(3574));
  legacy::Maj_UnionsPersonne(1, 258, "A");
  EXPECT_EQ(Octets(3578, 6), N2(5) + N2(258) + Nuls(2));
  EXPECT_EQ(legacy::Lire_PositionUnions(1), 3578);
  EXPECT_EQ(FinBase, 3583);
  EXPECT_EQ(BaseModifiee, "1");
  // Without this the next reads could be answered from memory and would say nothing of the stored
  // bytes.
  legacy::Vider_CachesListes();
  EXPECT_EQ(legacy::Lire_UnionsPersonne(1), N2(5) + N2(258));
  EXPECT_EQ(legacy::Union_Personne(1, 2), 258);
  // Asking past the last entry gives 0, which callers can use to end a loop over the list.
  EXPECT_EQ(legacy::Union_Personne(1, 3), 0);
}

TEST_F(ListesTvd, ALinkAndAnEventStoreTheirCodeTextFirstThenTheList) {
  legacy::Maj_LiensPersonne(1, 4, "PARR", "A");
  // The code at FinBase + 1, the list after it pointing at it.
  EXPECT_EQ(Octets(3574, 5), "PARR#");
  // The code text with its "#" takes 3574 to 3578, so the list begins at 3579. The text has to be
  // written first, since its position is part of the list entry. The list's 8 bytes end at 3586,
  // which puts the event's code at 3587 and its list at 3592.
  EXPECT_EQ(Octets(3579, 8), N2(4) + Coder_Long(3574) + Nuls(2));
  EXPECT_EQ(legacy::Lire_PositionLiens(1), 3579);
  legacy::Maj_EvenementsPersonne(1, 9, "CHIL", "A");
  EXPECT_EQ(Octets(3587, 5), "CHIL#");
  EXPECT_EQ(Octets(3592, 8), N2(9) + Coder_Long(3587) + Nuls(2));
  legacy::Vider_CachesListes();
  EXPECT_EQ(legacy::Lien_Personne(1, 1), 4);
  EXPECT_EQ(legacy::Lire_CodeLien(1, 1), "PARR");
  EXPECT_EQ(legacy::Libelle_Lien(1, 1), Convertir_CodeLibelle("PARR"));
  EXPECT_EQ(legacy::Evenement_Personne(1, 1), 9);
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 1), "CHIL");
  EXPECT_EQ(legacy::Libelle_RoleEvenement(1, 1), Convertir_CodeLibelle("CHIL"));
}

// An emptied list is shown by a column entry of 0 alone. No end marker is appended, so FinBase
// stays where the addition left it.
TEST_F(ListesTvd, RemovingTheOnlyEntryStoresAnEmptyList) {
  for (const Operations& o : Les_Cinq()) {
    SCOPED_TRACE(o.nom);
    o.ajouter(2, 7);
    const int32_t fin = FinBase;
    o.maj(2, 7, "S");
    EXPECT_EQ(o.position(2), 0);
    EXPECT_EQ(FinBase, fin);
    EXPECT_EQ(o.lire(2), "");
    legacy::Vider_CachesListes();
    EXPECT_EQ(o.lire(2), "");
  }
}

TEST_F(ListesTvd, RemovingANumberNotListedStoresAnUnchangedCopyButNothingForAPersonWithoutAList) {
  for (const Operations& o : Les_Cinq()) {
    SCOPED_TRACE(o.nom);
    o.ajouter(3, 5);
    o.ajouter(3, 6);
    const std::string avant = o.lire(3);
    const int32_t fin = FinBase;
    o.maj(3, 9, "S");
    // The copy costs its own length and the two NULs: 4 + 2 = 6 bytes for two short entries, 12 +
    // 2 = 14 for two entries with a code. No code text is written for "S", or the list of a link
    // or event would not start at fin + 1.
    EXPECT_EQ(FinBase, fin + static_cast<int32_t>(avant.size()) + 2);
    EXPECT_EQ(o.position(3), fin + 1);
    EXPECT_EQ(Octets(fin + 1, avant.size() + 2), avant + Nuls(2));
    EXPECT_EQ(o.lire(3), avant);

    const int32_t fin2 = FinBase;
    o.maj(4, 9, "S");
    EXPECT_EQ(FinBase, fin2);
    EXPECT_EQ(o.position(4), 0);
    // A letter that means nothing stores nothing.
    o.maj(3, 5, "X");
    EXPECT_EQ(FinBase, fin2);
    EXPECT_EQ(o.lire(3), avant);
  }
}

// The flag follows the call, not its effect: "X" stores nothing and still sets it, as does "M" on
// the list that "S" has just emptied. It is put back to "0" before each letter so that one update
// cannot hide another.
TEST_F(ListesTvd, DonneesModifieesIsSetByEveryUpdateButTheUnions) {
  for (const Operations& o : Les_Cinq()) {
    for (const char* op : {"A", "S", "M", "X"}) {
      SCOPED_TRACE(std::string(o.nom) + " " + op);
      DonneesModifiees = "0";
      o.maj(5, 1, op);
      EXPECT_EQ(DonneesModifiees, o.donneesModifiees ? "1" : "0");
    }
  }
}

TEST_F(ListesTvd, AChildGoesBeforeTheFirstChildOfAGreaterBirthYearKey) {
  // 2 and 3 born in 1850, 4 in 1840, 5 and 6 without a year (key "0000").
  legacy::Ecrire_AnneeNaissance(2, "1850");
  legacy::Ecrire_AnneeNaissance(3, "1850");
  legacy::Ecrire_AnneeNaissance(4, "1840");
  // The cases below rest on this key: "0000" sorts before any real year, which is why children
  // without a year come first.
  ASSERT_EQ(legacy::Cle_AnneeNaissance(5), "0000");
  struct Cas {
    int32_t enfant;
    std::vector<int32_t> ordre;
  };
  const Cas cas[] = {
      {2, {2}},
      {3, {2, 3}},           // an equal key: after it
      {4, {4, 2, 3}},        // a smaller key: first
      {5, {5, 4, 2, 3}},     // no year: before every child with a year
      {6, {5, 6, 4, 2, 3}},  // after the children without a year
  };
  // The cases build on one another, each adding to the list the previous one left. Child 4 (1840)
  // stops at child 2 (1850) and goes first; child 6 passes child 5, whose key is equal, and stops
  // at child 4.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.enfant);
    legacy::Maj_EnfantsPersonne(1, c.enfant, "A");
    std::string attendu;
    for (int32_t e : c.ordre) attendu += N2(e);
    EXPECT_EQ(legacy::Lire_EnfantsPersonne(1), attendu);
  }
  legacy::Vider_CachesListes();
  EXPECT_EQ(legacy::Enfant_Personne(1, 3), 4);
  // Removal goes by number and leaves the order of the others alone.
  legacy::Maj_EnfantsPersonne(1, 4, "S");
  EXPECT_EQ(legacy::Lire_EnfantsPersonne(1), N2(5) + N2(6) + N2(2) + N2(3));
}

TEST_F(ListesTvd, AUnionOrDocumentAddedTwiceIsListedTwiceAndSRemovesTheFirstOnly) {
  legacy::Maj_UnionsPersonne(1, 8, "A");
  legacy::Maj_UnionsPersonne(1, 9, "A");
  legacy::Maj_UnionsPersonne(1, 8, "A");
  EXPECT_EQ(legacy::Lire_UnionsPersonne(1), N2(8) + N2(9) + N2(8));
  legacy::Maj_UnionsPersonne(1, 8, "S");
  EXPECT_EQ(legacy::Lire_UnionsPersonne(1), N2(9) + N2(8));
  legacy::Maj_DocumentsPersonne(1, 3, "A");
  legacy::Maj_DocumentsPersonne(1, 3, "A");
  legacy::Maj_DocumentsPersonne(1, 3, "S");
  EXPECT_EQ(legacy::Lire_DocumentsPersonne(1), N2(3));
}

TEST_F(ListesTvd, ALinkSLooksAtTheFirstLinkToThatPersonOnly) {
  legacy::Maj_LiensPersonne(1, 3, "PARR", "A");
  legacy::Maj_LiensPersonne(1, 4, "MARR", "A");
  legacy::Maj_LiensPersonne(1, 3, "MARR", "A");
  const std::string avant = legacy::Lire_LiensPersonne(1);
  const int32_t fin = FinBase;
  // The first link to 3 is PARR: the later MARR link to 3 stays too.
  legacy::Maj_LiensPersonne(1, 3, "MARR", "S");
  EXPECT_EQ(legacy::Lire_LiensPersonne(1), avant);
  // Three entries of 6 bytes and the two NULs make 20. No code text is added, although one was
  // passed to the call.
  EXPECT_EQ(FinBase, fin + 20);  // stored again all the same
  legacy::Maj_LiensPersonne(1, 3, "PARR", "S");
  // Dropping the first 6 bytes is dropping entry 1, the PARR link to 3. The MARR link to 3 then
  // becomes entry 2.
  EXPECT_EQ(legacy::Lire_LiensPersonne(1), avant.substr(6));
  EXPECT_EQ(legacy::Lien_Personne(1, 1), 4);
  EXPECT_EQ(legacy::Lire_CodeLien(1, 2), "MARR");
}

TEST_F(ListesTvd, MChangesTheCodeOfEntryKAndKeepsItsNumberAndTheOrder) {
  legacy::Maj_LiensPersonne(1, 3, "PARR", "A");
  legacy::Maj_LiensPersonne(1, 4, "MARR", "A");
  // Taken before the call, because the new code text goes to the first free byte and the list
  // follows it. Entry 2 must then hold this position, while entry 1 keeps the position of its old
  // text.
  const int32_t p = FinBase + 1;
  legacy::Maj_LiensPersonne(1, 2, "TEMO", "M");
  EXPECT_EQ(Octets(p, 5), "TEMO#");
  EXPECT_EQ(legacy::Lire_LiensPersonne(1).substr(6), N2(4) + Coder_Long(p));
  EXPECT_EQ(legacy::Lire_CodeLien(1, 1), "PARR");
  EXPECT_EQ(legacy::Lire_CodeLien(1, 2), "TEMO");

  legacy::Maj_EvenementsPersonne(1, 7, "HUSB", "A");
  legacy::Maj_EvenementsPersonne(1, 2, "WIFE", "A");
  legacy::Maj_EvenementsPersonne(1, 1, "WITN", "M");
  // No date is written for events 7 and 2 here, and 7 stays first: the sort after an addition does
  // not go by event number.
  EXPECT_EQ(legacy::Evenement_Personne(1, 1), 7);
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 1), "WITN");
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 2), "WIFE");
  // "S" removes the first entry of the event, whatever its role.
  legacy::Maj_EvenementsPersonne(1, 7, "", "S");
  EXPECT_EQ(legacy::Evenement_Personne(1, 1), 2);
  EXPECT_EQ(legacy::Evenement_Personne(1, 2), 0);
}

// Stores the lists whole rather than entry by entry, then reads them from the file. The links
// carry code position 0, four NUL bytes inside the list, so the end marker can only be looked for
// where an entry's number would stand; stopping at the first two NULs would cut the list after one
// entry.
TEST_F(ListesTvd, ListsOf200And250EntriesAreReadBackWhole) {
  for (int32_t nombre : {200, 250}) {
    SCOPED_TRACE(nombre);
    std::string simple, paires;
    for (int32_t k = 1; k <= nombre; ++k) {
      simple += N2(k);
      paires += N2(k) + Coder_Long(0);
    }
    legacy::Ecrire_UnionsPersonne(1, simple);
    legacy::Ecrire_LiensPersonne(1, paires);
    legacy::Ecrire_DocumentsPersonne(1, simple);
    legacy::Vider_CachesListes();
    EXPECT_EQ(legacy::Lire_UnionsPersonne(1), simple);
    EXPECT_EQ(legacy::Union_Personne(1, nombre), nombre);
    EXPECT_EQ(legacy::Lire_LiensPersonne(1), paires);
    EXPECT_EQ(legacy::Lien_Personne(1, nombre), nombre);
    // A later store keeps what lies past the 200th entry.
    legacy::Maj_DocumentsPersonne(1, 1, "S");
    legacy::Vider_CachesListes();
    EXPECT_EQ(legacy::Lire_DocumentsPersonne(1), simple.substr(2));
  }
}

TEST_F(ListesTvd, ACodeTextIsReadInOnePieceOf50Bytes) {
  // With its "#" this text fills the 50 bytes exactly, so it is the longest that can be read back.
  const std::string de49(49, 'r');
  legacy::Maj_LiensPersonne(1, 2, de49, "A");
  EXPECT_EQ(legacy::Lire_CodeLien(1, 1), de49);
  // A longer relation is stored cut to what the reader reads back.
  legacy::Maj_LiensPersonne(1, 3, de49 + "st", "A");
  EXPECT_EQ(legacy::Lire_CodeLien(1, 2), de49);
  // A code stored by another program with no "#" in its 50 bytes reads empty.
  const int32_t p = Ajouter_Base(std::string(50, 'x').append("#"));
  legacy::Ecrire_LiensPersonne(1, N2(4) + Coder_Long(p));
  EXPECT_EQ(legacy::Lire_CodeLien(1, 1), "");
  EXPECT_EQ(legacy::Libelle_Lien(1, 1), "");
  // A "#" typed in a relation does not cut it.
  legacy::Maj_LiensPersonne(1, 5, "a#b", "A");
  // The "#" ends a stored text, so one inside the text is replaced by "*" when stored.
  EXPECT_EQ(legacy::Lire_CodeLien(1, 2), "a*b");
}

TEST_F(ListesTvd, ARoleStoredAbove100000000IsOnlyReadForItsLabel) {
  // Moving FinBase by hand places the texts on either side of the limit without filling the file.
  // "X#" takes 99,999,991 and 99,999,992, and the list's 8 bytes end at 100,000,000, so the next
  // text falls just above the limit.
  FinBase = 99999990;
  legacy::Maj_EvenementsPersonne(1, 1, "X", "A");  // at 99,999,991
  FinBase = 100000000;
  legacy::Maj_EvenementsPersonne(1, 2, "CHIL", "A");  // at 100,000,001
  // The second entry starts at offset 6; its code position follows the 2-byte number, at offset 8.
  ASSERT_EQ(legacy::Lire_EvenementsPersonne(1).substr(8, 4), Coder_Long(100000001));
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 1), "X");
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 2), "");
  EXPECT_EQ(legacy::Libelle_RoleEvenement(1, 2), Convertir_CodeLibelle("CHIL"));
  EXPECT_FALSE(Convertir_CodeLibelle("CHIL").empty());
}

TEST_F(ListesTvd, AnEntryWriterForgetsThatPersonsCachedList) {
  for (const Operations& o : Les_Cinq()) {
    SCOPED_TRACE(o.nom);
    o.ajouter(6, 2);
    o.ajouter(7, 3);
    // Also makes person 6 the cached one, as the addition for person 7 came last. Only then does
    // the next step show that writing the entry drops the cached list.
    ASSERT_NE(o.lire(6), "");
    const int32_t fin = FinBase;
    o.placer(6, 0);
    EXPECT_EQ(o.lire(6), "");
    EXPECT_EQ(o.element(6, 1), 0);
    // Only the column entry changes; the list it pointed to stays in the file.
    EXPECT_EQ(FinBase, fin);
    EXPECT_EQ(Entree(o.champ, 6), Nuls(4));
    // Another person's entry leaves the cached list alone.
    const std::string septieme = o.lire(7);
    o.placer(8, 0);
    EXPECT_EQ(o.lire(7), septieme);
  }
}

TEST_F(ListesTvd, DamageReadsAsEmptyOrIsPassedOverAndIsToldOnce) {
  messages.ExpectMsgBox("2991").ExpectMsgBox("2991").ExpectMsgBox("2991");
  // A position outside the file.
  legacy::Ecrire_PositionUnions(1, FinBase + 10);
  EXPECT_EQ(legacy::Lire_UnionsPersonne(1), "");
  legacy::Vider_CachesListes();
  EXPECT_EQ(legacy::Union_Personne(1, 1), 0);
  // An entry that can name no document (32,000 at most) is passed over.
  legacy::Ecrire_DocumentsPersonne(2, N2(4) + N2(40000) + N2(5));
  // The read has to go through the file, where entries are checked one by one: 40,000 fits in 2
  // bytes but is above the limit, and the entries on both sides of it survive.
  legacy::Vider_CachesListes();
  EXPECT_EQ(legacy::Lire_DocumentsPersonne(2), N2(4) + N2(5));
  // A code position outside the file.
  legacy::Ecrire_LiensPersonne(3, N2(4) + Coder_Long(FinBase + 100));
  EXPECT_EQ(legacy::Lire_CodeLien(3, 1), "");
  EXPECT_EQ(legacy::Lire_CodeLien(3, 1), "");
  // A list without its end marker ends with the file.
  const int32_t p = Ajouter_Base(N2(7) + N2(8));
  legacy::Ecrire_PositionEnfants(4, p);
  EXPECT_EQ(legacy::Lire_EnfantsPersonne(4), N2(7) + N2(8));
  // Six reads of damaged data were made above, some of them repeated, and they raise three boxes
  // in total.
  EXPECT_EQ(messages.MsgBoxPrompts().size(), 3u);
}

TEST_F(ListesTvd, NumbersBeyondTheCapacityAreRefusedBeforeAnyWrite) {
  const int32_t fin = FinBase;
  for (const Operations& o : Les_Cinq()) {
    SCOPED_TRACE(o.nom);
    try {
      o.ajouter(64001, 1);
      ADD_FAILURE() << "written";
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
    }
  }
  // For links and events the code text comes before the list, so the person number must be checked
  // before that first append or a stray text would remain.
  EXPECT_EQ(FinBase, fin);
}

// ---- events in date order (the event store's dates) ---------------------------

class EvenementsTvd : public ListesTvd {
 protected:
  // Raises the highest event number when needed, then writes a header with the given day and zeros
  // elsewhere, which is the date the sort reads.
  static void Evenement(int32_t e, int32_t jour) {
    if (NumeroMaxEvenement < e) NumeroMaxEvenement = NombreEvenements = e;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
  }
  // Walks the entries from 1 until the reader answers 0, so it relies on 0 never being a listed
  // event.
  static std::vector<int32_t> Ordre(int32_t n) {
    std::vector<int32_t> ordre;
    for (int32_t k = 1; legacy::Evenement_Personne(n, k) != 0; ++k) ordre.push_back(legacy::Evenement_Personne(n, k));
    return ordre;
  }
};

TEST_F(EvenementsTvd, AfterAnAdditionTheEventsAreInDateOrderEqualDatesKeptAsListed) {
  Evenement(1, 30000);
  Evenement(2, 10000);
  Evenement(3, 20000);
  Evenement(4, 20000);
  legacy::Maj_EvenementsPersonne(1, 1, "HUSB", "A");
  legacy::Maj_EvenementsPersonne(1, 3, "WITN", "A");
  // Event 1 (30000) was listed first, and event 3 (20000) moves ahead of it. Event 4 has the date
  // of 3 and was added later, so it lands between 3 and 1. Event 2 (10000) then goes to the front.
  EXPECT_THAT(Ordre(1), ::testing::ElementsAre(3, 1));
  legacy::Maj_EvenementsPersonne(1, 4, "WITN", "A");
  EXPECT_THAT(Ordre(1), ::testing::ElementsAre(3, 4, 1));
  legacy::Maj_EvenementsPersonne(1, 2, "CHIL", "A");
  EXPECT_THAT(Ordre(1), ::testing::ElementsAre(2, 3, 4, 1));
  // Each role stays with its event.
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 1), "CHIL");
  // The sort has to move whole 6-byte entries: HUSB was stored with event 1 and is now found at
  // entry 4.
  EXPECT_EQ(legacy::Lire_RoleEvenement(1, 4), "HUSB");
  // "M" does not sort again; a sort that moves nothing stores nothing.
  legacy::Maj_EvenementsPersonne(1, 4, "WIFE", "M");
  EXPECT_THAT(Ordre(1), ::testing::ElementsAre(2, 3, 4, 1));
  const int32_t fin = FinBase;
  legacy::Trier_EvenementsPersonne(1);
  EXPECT_EQ(FinBase, fin);
  // The person window's event grid reads this layer's list as it is.
  RecordLayer* avant = InstallRecordLayer(&legacy::Tvd_RecordLayer());
  const std::vector<std::string> lignes = Personne::Lignes_GrilleEvenements(1);
  // The previous layer is put back before the assertion below, because a failed ASSERT leaves the
  // test at once and would keep this layer installed for later tests.
  InstallRecordLayer(avant);
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0].substr(0, 2), "2\t");
  EXPECT_EQ(lignes[3].substr(0, 2), "1\t");
  EXPECT_NE(lignes[0].find("\t" + Convertir_CodeLibelle("CHIL") + "\t"), std::string::npos);
}

}  // namespace
