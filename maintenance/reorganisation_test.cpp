/*
 * Exercises the reorganisation on small bases built through the base accessors, either stage by
 * stage or as the whole command. Stage tests renumber into a shared EtatReorg, copy, close the
 * work file and then follow its maps byte by byte from positions counted from 1. Whole-run tests
 * answer the question with scripted messages and compare the base file, the files beside it and
 * the open base before and after. The base, its sorted orders, the job frame and the disk hook are
 * program-wide state, so the fixture puts back what it or a test installs there.
 */
#include "maintenance/reorganisation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/record_layer.h"
#include "base/sauvegarde.h"
#include "base/settings_base.h"
#include "common/packed.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "platform/messages.h"
#include "platform/runtime.h"
#include "testing/scripted_messages.h"

using namespace R_REORG;
using testing_support::ScriptedMessages;

namespace {

// The frame's states as the main window would see them.
class VueTravail : public vb::JobView {
 public:
  // Registers itself for as long as it lives, so the variable must be declared before the code
  // whose states it is to record. The destructor sets the view to null and does not bring back an
  // earlier one, which leaves room for one such object at a time.
  VueTravail() { vb::Jobs().SetView(this); }
  ~VueTravail() override { vb::Jobs().SetView(nullptr); }
  // A text is stored when it differs from the last one stored, so repeated notifications collapse
  // and the vectors hold the sequence of distinct texts. That is what allows a test to compare
  // lignes1 with an exact list of stages.
  void JobChanged() override {
    const vb::JobHost& j = vb::Jobs();
    if (j.Visible()) {
      montree = true;
      titre = j.Title();
    }
    if (lignes1.empty() || lignes1.back() != j.Line1()) {
      lignes1.push_back(j.Line1());
      // At every stage the cancel button is out of use.
      if (!j.Line1().empty() && j.CancelEnabled()) annulable = true;
    }
    if (lignes2.empty() || lignes2.back() != j.Line2()) lignes2.push_back(j.Line2());
  }
  void HourglassChanged(bool busy) override {
    if (busy) sablier = true;
  }
  bool montree = false, annulable = false, sablier = false;
  std::string titre;
  std::vector<std::string> lignes1, lignes2;
};

// Reads a big-endian number, the byte order of the maps, index blocks, lists and event headers. A
// position of 0, which means "nothing there" in the file, wraps to a huge offset, so substr throws
// std::out_of_range and the test fails instead of reading a wrong place.
int32_t Long(const std::string& s, int64_t position) {
  return Decoder_Long(std::string_view(s).substr(static_cast<size_t>(position - 1), 4));
}
// Little-endian counterpart for the fields inside person and union records; the lists those fields
// lead to are big-endian again. There is no bounds check: position must be at least 1 with four
// bytes left in s.
int32_t LongLE(const std::string& s, int64_t position) { return Lire_LongLE(s.data() + position - 1); }
// The "#"-ended text at position (without its "#").
std::string Texte(const std::string& s, int64_t position) {
  // The search stops at the first "#" byte, while NUL bytes inside the text are kept, which the
  // document and event texts need. Without a "#" the rest of the file comes back.
  size_t fin = s.find('#', static_cast<size_t>(position - 1));
  return s.substr(static_cast<size_t>(position - 1), fin - static_cast<size_t>(position - 1));
}
// Gives four big-endian bytes per number, so Codes({2, 1, 2}) is twelve bytes: the form of a
// counted list of two entries, 1 and 2, and equally of a sorted order.
std::string Codes(std::initializer_list<int32_t> numeros) {
  std::string s;
  for (int32_t n : numeros) s += Coder_Long(n);
  return s;
}

// Fixture for the stage tests and the simple runs. One EtatReorg serves a test from the
// renumbering to the checks, because the maps and positions needed to find anything in the work
// file remain in it after the file is closed.
class Reorganisation : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    avant_ = Installer_EditionReorg(&EditionReorgTv2());
  }
  // The disk hook and the event pump are global and may still hold a test's lambda, so they are
  // cleared before the base class tears down. The frame is ended if a test left it open, and the
  // cancel button is enabled again, so that the next test starts from the idle state.
  void TearDown() override {
    Installer_EditionReorg(avant_);
    AvantEcritureDisque = nullptr;
    vb::Jobs().SetEventPump(nullptr);
    if (vb::Jobs().Visible()) vb::Jobs().End();
    vb::Jobs().SetCancelEnabled(true);
    BaseTest::TearDown();
  }
  static std::string base_octets() { return vb::ReadAll(CheminBase); }
  // The person order, as given.
  static void Ordre(const std::vector<int32_t>& personnes) {
    // The string and its count must agree, four bytes per person. Numbers go in unchecked, so a
    // test can pass duplicates or persons that do not exist. An index built earlier is not touched
    // and may go on naming persons that the new order leaves out.
    TriPersonnes.clear();
    for (int32_t p : personnes) TriPersonnes += Coder_Long(p);
    NbPersonnesTriees = static_cast<int32_t>(personnes.size());
    TriPersonnesModifie = "1";
  }
  // Persons 1 to n in the order, each "NOMk;Prénom;;;".
  static void Personnes(int32_t n, const std::string& sexe = "H") {
    // The order is built from the numbers Personne_Essai returns. On a fresh base these run from 1
    // to n, so old and new numbers coincide after a run and a test can look for "NOM2" under
    // person 2.
    std::vector<int32_t> ordre;
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t p = Personne_Essai("NOM" + std::to_string(k) + ";Prénom;;;", sexe);
      ordre.push_back(p);
    }
    Ordre(ordre);
  }
  // The stages up to the unions; the work file's bytes.
  std::string Copier() {
    // The renumbering comes first because the copying stages read its tables. Closing with false
    // keeps the file, and the bytes are read only afterwards because pieces are gathered in memory
    // before they go to the disk. Nothing completes the file here, so the header, directory and
    // map placeholders are still blank in the result.
    Renumeroter(e);
    Creer_FichierReorg(e);
    Recopier_MotsCles(e);
    Recopier_Index(e);
    Recopier_Individus(e);
    Recopier_Mariages(e);
    Fermer_FichierReorg(e, false);
    return vb::ReadAll(e.CheminReorg);
  }
  // Position of fresh person k's record, and of union m's.
  int64_t Fiche(const std::string& carte, int32_t k, int32_t taille) const {
    // The map has one 4-byte block position per 100 records. For person 1001, (1001 - 1) / 100 is
    // 10, so the block position is read at 41 and the record is the first of its block; person 3
    // lies in the first block, 2 * 60 = 120 bytes from its start.
    return Long(carte, 4LL * ((k - 1) / 100) + 1) + static_cast<int64_t>((k - 1) % 100) * taille;
  }
  int64_t FichePersonne(int32_t k) const { return Fiche(e.CartePersonnesReorg, k, 60); }
  int64_t FicheMariage(int32_t m) const { return Fiche(e.CarteMariagesReorg, m, 30); }
  // The terminated list of 4-byte numbers at position.
  static std::vector<int32_t> ListeA(const std::string& s, int64_t position, int pas = 4) {
    // Walks to the 0 that ends the list; position 0 means the record has no list at all. With pas
    // 8 each element is a pair, the number and the position of its code or role text, and only the
    // numbers are collected.
    std::vector<int32_t> v;
    if (position == 0) return v;
    for (int64_t p = position; Long(s, p) != 0; p += pas) v.push_back(Long(s, p));
    return v;
  }

  EtatReorg e;
  EditionReorg* avant_ = nullptr;
};

// ---- keyword definitions and index ----

TEST_F(Reorganisation, DefinitionsFollowUnpaddedFrom701WithTheIndexListAfterTheIndexedOne) {
  // The persons get the numbers 1 and 2, with MARTIN first, while the index sorts by key and puts
  // DURAND first. The two sequences disagree on purpose, so a mix-up between order numbers and
  // entry numbers would show.
  const int32_t a = Personne_Essai("MARTIN;Jean;;;"), b = Personne_Essai("DURAND;Paul;;;");
  Ecrire_TextePersonne(a, "|MARTIN");
  Ecrire_TextePersonne(b, "|DURAND");
  Ordre({a, b});
  Indexer("|");
  ASSERT_EQ(NombreEntreesIndex, 2);
  const std::string s = Copier();
  ASSERT_GE(s.size(), 740u);
  EXPECT_EQ(s.substr(0, 700), std::string(700, '\0'));
  // Five bytes of text, FF, four bytes of position and "#" make eleven, from 701 to 711, so the
  // list begins at 712 = 701 + 5 + 6. It takes a count and two entries, twelve bytes, which puts
  // the next definition at 724.
  EXPECT_EQ(s.substr(700, 11), std::string("|BIRN\xFF") + Codes({712}) + "#");
  // Count, then the entries in key order: consecutive new numbers.
  EXPECT_EQ(s.substr(711, 12), Codes({2, 1, 2}));
  EXPECT_EQ(s.substr(723, 6), "¶FNAM#");
  EXPECT_EQ(Long(e.RepertoireReorg, 1), 701);
  EXPECT_EQ(Long(e.RepertoireReorg, 5), 724);
  // The keyword directory has a fixed size of 200 bytes with four for each keyword; the unused
  // tail must be NUL.
  EXPECT_EQ(e.RepertoireReorg.substr(4 * NombreMotsCles), std::string(200 - 4 * NombreMotsCles, '\0'));
  // DURAND's entry comes first in key order and becomes entry 1.
  const int64_t bloc = Long(e.CarteIndexReorg, 1);
  // An index entry is twelve bytes: position of the key text, number of persons, position of the
  // person list. MARTIN's entry therefore starts at bloc + 12.
  EXPECT_EQ(Texte(s, Long(s, bloc)), "DURAND");
  EXPECT_EQ(Long(s, bloc + 4), 1);
  EXPECT_EQ(Long(s, Long(s, bloc + 8)), 2);  // DURAND is person 2 of the order
  EXPECT_EQ(Texte(s, Long(s, bloc + 12)), "MARTIN");
}

TEST_F(Reorganisation, NoIndexEntryWritesNoMap) {
  Personnes(2);
  const std::string s = Copier();
  EXPECT_EQ(e.NombreEntreesReorg, 0);
  EXPECT_EQ(e.PositionCarteIndexReorg, 0);
  // The indexed keyword keeps its position and list even with no entry: eleven bytes of
  // definition, then a count of 0.
  EXPECT_EQ(s.substr(700, 15), std::string("|BIRN\xFF") + Codes({712}) + "#" + Codes({0}));
  // The person order's map follows the definitions at once.
  const int64_t derniere = Long(e.RepertoireReorg, 4 * NombreMotsCles - 3);
  // The last of n directory entries starts at 4n - 3. Its keyword is not indexed, so its six
  // bytes, "#" included, have no list behind them and the next piece starts six bytes on.
  EXPECT_EQ(Texte(s, derniere), "²OTHR");
  EXPECT_EQ(e.PositionCarteTriPersonnesReorg, derniere + 6);
}

// Fills one index block of 400 entries exactly and starts a second, then checks what becomes of
// entries that lose a person or had a count of 0.
TEST_F(Reorganisation, IndexBlocksKeywordsInOrderAndEveryListedEntryWhole) {
  std::vector<int32_t> ordre;
  for (int k = 1; k <= 400; ++k) {
    const int32_t p = Personne_Essai("N;P;;;");
    std::string nom = std::to_string(k);
    // Pads the number to three digits, so that the order of the keys as text is also their numeric
    // order: "N002" comes before "N010". The checks below rely on entry k having the key of person
    // k.
    nom.insert(0, 3 - std::min<size_t>(3, nom.size()), '0');
    Ecrire_TextePersonne(p, "|N" + nom + (k <= 2 ? " ¶JEAN" : ""));
    ordre.push_back(p);
  }
  Ordre(ordre);
  Indexer("|");
  Indexer("¶");
  ASSERT_EQ(NombreEntreesIndex, 401);
  // The first name entry: leave out person 1 from the order, and give an
  // entry a count of 0 in the old base.
  Ordre(std::vector<int32_t>(ordre.begin() + 1, ordre.end()));
  // Takes the fifth entry of the first keyword, "N005", and overwrites bytes 5 to 8 of its record,
  // the count, with 0. The key position and the list position stay as they were, so the copy has
  // to go by the count.
  const std::string liste = Lire_ListeIndice(1);
  const int32_t vide = Lire_Numero(liste, 5);
  std::string entree = Lire_EntreeIndex(vide);
  entree.replace(4, 4, Codes({0}));
  Placer_EntreeIndex(vide, entree);

  const std::string s = Copier();
  EXPECT_EQ(e.NombreEntreesReorg, 401);
  ASSERT_EQ(e.CarteIndexReorg.size(), 8u);
  // Block 2: one entry, then 399 empty ones.
  const int64_t bloc2 = Long(e.CarteIndexReorg, 5);
  EXPECT_NE(Long(s, bloc2), 0);
  EXPECT_EQ(s.substr(static_cast<size_t>(bloc2 - 1 + 12), 399 * 12), std::string(399 * 12, '\0'));
  EXPECT_EQ(Texte(s, Long(s, bloc2)), "JEAN");
  // Surnames 1 to 400, the first name 401: each keyword's list a run.
  const int64_t def1 = Long(e.RepertoireReorg, 1), def2 = Long(e.RepertoireReorg, 5);
  // The position of the list stands after the five bytes of text and the FF, hence def1 + 6. The
  // list follows the "#" at def1 + 11 and takes 4 + 400 * 4 = 1604 bytes, after which the second
  // definition begins.
  const int64_t liste1 = Long(s, def1 + 6);
  EXPECT_EQ(liste1, def1 + 11);
  EXPECT_EQ(Long(s, liste1), 400);
  for (int32_t k = 1; k <= 400; ++k) ASSERT_EQ(Long(s, liste1 + 4LL * k), k);
  EXPECT_EQ(def2, liste1 + 4 + 1600);
  EXPECT_EQ(s[static_cast<size_t>(def2 - 1 + 5)], '\xFF');
  const int64_t liste2 = Long(s, def2 + 6);
  EXPECT_EQ(s.substr(static_cast<size_t>(liste2 - 1), 8), Codes({1, 401}));
  // The entry of count 0 is copied with its key, and the block goes on.
  const int64_t bloc1 = Long(e.CarteIndexReorg, 1);
  EXPECT_EQ(Texte(s, Long(s, bloc1 + 4 * 12)), "N005");
  EXPECT_EQ(Long(s, bloc1 + 4 * 12 + 4), 0);
  EXPECT_EQ(Long(s, bloc1 + 4 * 12 + 8), 0);
  EXPECT_EQ(Texte(s, Long(s, bloc1 + 5 * 12)), "N006");
  EXPECT_EQ(Long(s, bloc1 + 5 * 12 + 4), 1);
  // JEAN lost person 1 (no new number): one person left, counted.
  EXPECT_EQ(Long(s, bloc2 + 4), 1);
  // The person left under JEAN is old person 2, who is first in the shortened order and so has the
  // new number 1.
  EXPECT_EQ(Long(s, Long(s, bloc2 + 8)), 1);
  // N001 lost its only person: no list.
  EXPECT_EQ(Long(s, bloc1 + 4), 0);
  EXPECT_EQ(Long(s, bloc1 + 8), 0);
  // Person 1 was named twice, by N001 and by JEAN. The person of the entry whose count was set to
  // 0 is not reported as a loss.
  EXPECT_EQ(e.pertes.references, 2);
}

// ---- persons ----

TEST_F(Reorganisation, PersonOrderAndBlocksFor1001Persons) {
  // With 1001 persons both block sizes overflow by one record: the order has 1000 numbers per
  // block and the person table 100 records. After the rotation old person 1001 is fresh person 1,
  // and old person 1000 is fresh person 1001.
  std::vector<int32_t> ordre;
  for (int k = 1; k <= 1001; ++k) ordre.push_back(Personne_Essai("NOM" + std::to_string(k) + ";P;;;", "F"));
  Ecrire_AnneeNaissance(1001, "1850");
  // The last person created comes first in the order.
  std::rotate(ordre.begin(), ordre.end() - 1, ordre.end());
  Ordre(ordre);
  const std::string s = Copier();
  // Two order blocks, so two 4-byte positions in the map. Each block is written at its full 4000
  // bytes, and its content is simply 1, 2, 3 and so on, since the new numbers follow the order
  // itself.
  ASSERT_EQ(e.CarteTriPersonnesReorg.size(), 8u);
  const int64_t tri1 = Long(e.CarteTriPersonnesReorg, 1), tri2 = Long(e.CarteTriPersonnesReorg, 5);
  EXPECT_EQ(Long(s, tri1), 1);
  EXPECT_EQ(Long(s, tri1 + 3996), 1000);
  EXPECT_EQ(s.substr(static_cast<size_t>(tri2 - 1), 4000), Coder_Long(1001) + std::string(3996, '\0'));
  // The placeholder of the person map starts on the byte after the last order block, with no gap.
  EXPECT_EQ(e.PositionCartePersonnesReorg, tri2 + 4000);
  ASSERT_EQ(e.CartePersonnesReorg.size(), 44u);
  // Block 11: one record, 99 empty ones.
  const int64_t bloc11 = Long(e.CartePersonnesReorg, 41);
  EXPECT_EQ(s.substr(static_cast<size_t>(bloc11 - 1 + 60), 99 * 60), std::string(99 * 60, '\0'));
  // The base has no union, so no union map follows and the eleventh person block, 100 * 60 bytes,
  // ends the file.
  EXPECT_EQ(bloc11 + 6000 - 1, static_cast<int64_t>(s.size()));
  // Fresh person 1 is the first of the old order.
  const int64_t r1 = FichePersonne(1);
  EXPECT_EQ(s[static_cast<size_t>(r1 - 1)], 'F');
  // The birth year takes four bytes at offset 13; the four after it are spaces here, not NUL, as
  // no year of death is set. The position of the name text follows at offset 21.
  EXPECT_EQ(s.substr(static_cast<size_t>(r1 - 1 + 13), 8), "1850    ");
  EXPECT_EQ(Texte(s, LongLE(s, r1 + 21)), "NOM1001;P;;;");
  EXPECT_EQ(Texte(s, LongLE(s, FichePersonne(1001) + 21)), "NOM1000;P;;;");
  // Nothing in the reserved bytes nor in the empty lists.
  EXPECT_EQ(s.substr(static_cast<size_t>(r1 - 1 + 25), 24), std::string(24, '\0'));
  // The 24 bytes checked before these are six 4-byte positions, from the notes at offset 25
  // onward; a person without the item has 0 there. The last eleven bytes of the 60-byte record are
  // NUL.
  EXPECT_EQ(s.substr(static_cast<size_t>(r1 - 1 + 49), 11), std::string(11, '\0'));
  EXPECT_EQ(e.pertes.references, 0);
}

// The person left out is named three times by persons who are copied: as a child, as the target of
// a link and as a mother. Each reference must go without disturbing its neighbours. The order
// makes the father 1, c1 2 and c3 3, hence the lists {2, 3}.
TEST_F(Reorganisation, ListsLoseOnlyTheReferencesWithoutNewNumberAndKeepTheirOrder) {
  const int32_t pere = Personne_Essai("PERE;Paul;;;", "H", "1800");
  const int32_t c1 = Personne_Essai("A;Un;;;", "F", "1820", pere);
  const int32_t c2 = Personne_Essai("B;Deux;;;", "F", "1821", pere);
  const int32_t c3 = Personne_Essai("C;Trois;;;", "F", "1822", pere);
  Maj_LiensPersonne(pere, c1, "GODP", "A");
  Maj_LiensPersonne(pere, c2, "WITN", "A");
  Maj_LiensPersonne(pere, c3, "FRIE", "A");
  Evenement(1, 1000, "BIRT");
  Evenement(2, 2000, "DEAT");
  NombreEvenements = 2;
  TriEvenements = Codes({2, 1});
  Maj_EvenementsPersonne(pere, 1, "", "A");
  Maj_EvenementsPersonne(pere, 2, "WITN", "A");
  Ecrire_TextePersonne(pere, "Ses notes");
  Ecrire_Mere(c3, c2);
  // c2 is not in the order.
  Ordre({pere, c1, c3});
  const std::string s = Copier();
  const int64_t r = FichePersonne(1);
  EXPECT_EQ(Texte(s, LongLE(s, r + 25)), "Ses notes");
  EXPECT_EQ(ListeA(s, LongLE(s, r + 33)), (std::vector<int32_t>{2, 3}));
  // Two links, their two code texts written before the list.
  const int64_t liens = LongLE(s, r + 37);
  EXPECT_EQ(ListeA(s, liens, 8), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Texte(s, Long(s, liens + 4)), "GODP");
  EXPECT_EQ(Texte(s, Long(s, liens + 12)), "FRIE");
  // The list holds the positions of the code texts, which in a file written strictly forward are
  // known once the texts are out; that is why the texts lie before it.
  EXPECT_LT(Long(s, liens + 12), liens);
  EXPECT_EQ(Long(s, liens + 16), 0);
  // Events under their new numbers (date order 2, 1), an empty role a lone "#".
  const int64_t evts = LongLE(s, r + 41);
  EXPECT_EQ(ListeA(s, evts, 8), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(s[static_cast<size_t>(Long(s, evts + 4) - 1)], '#');
  EXPECT_EQ(Texte(s, Long(s, evts + 12)), "WITN");
  // c3's mother was left out: 0; her father is fresh person 1.
  const int64_t r3 = FichePersonne(3);
  // A field in a fixed record cannot be removed as a list entry can, so a parent without a new
  // number becomes 0.
  EXPECT_EQ(LongLE(s, r3 + 1), 1);
  EXPECT_EQ(LongLE(s, r3 + 7), 0);
  EXPECT_EQ(s.substr(static_cast<size_t>(r3 - 1 + 13), 4), "1822");
  EXPECT_EQ(e.pertes.references, 3);  // a child, a link and a mother
}

// The children are women and the unions have no wife, so the father's list alone decides the
// numbering and his 201 unions must become 1 to 201. All the children are in the order, so a
// shorter list could only come from the copy.
TEST_F(Reorganisation, LongListsAreCopiedWhole) {
  const int32_t pere = Personne_Essai("PERE;Paul;;;");
  std::vector<int32_t> ordre{pere};
  for (int k = 0; k < 250; ++k) ordre.push_back(Personne_Essai("E;" + std::to_string(k) + ";;;", "F", "", pere));
  for (int k = 0; k < 201; ++k) Union_Essai(pere, 0);
  Ordre(ordre);
  // Checks the old list first, so that a failure further down points to the copy and not to the
  // way the base was built.
  ASSERT_EQ(Nombre_Numeros(Lire_EnfantsPersonne(pere)), 250);
  const std::string s = Copier();
  const int64_t r = FichePersonne(1);
  EXPECT_EQ(ListeA(s, LongLE(s, r + 33)).size(), 250u);
  std::vector<int32_t> unions;
  for (int32_t m = 1; m <= 201; ++m) unions.push_back(m);
  EXPECT_EQ(ListeA(s, LongLE(s, r + 29)), unions);
  EXPECT_EQ(e.NombreMariagesReorg, 201);
}

// ---- unions ----

TEST_F(Reorganisation, UnionsFollowTheMenOfTheOrderThenTheOthersOnceEach) {
  // The order makes the woman 1, h1 2, the lone woman 3 and h2 4. The men come first: h1 gives mB
  // and mC, h2 gives mA, and his mB already has a number. The women then add only mD, which no man
  // lists.
  const int32_t femme = Personne_Essai("F;Anne;;;", "F");
  const int32_t h2 = Personne_Essai("H;Deux;;;");
  const int32_t h1 = Personne_Essai("H;Un;;;");
  const int32_t seule = Personne_Essai("F;Seule;;;", "F");
  const int32_t mA = Union_Essai(h2, femme, "1840");
  const int32_t mB = Union_Essai(h1, femme, "1830", "1835", "12/3 @Brest");
  const int32_t mC = Union_Essai(h1, 0, "1836");
  const int32_t mD = Union_Essai(0, seule, "1850");
  // A union that two men list is copied once.
  Maj_UnionsPersonne(h2, mB, "A");
  Ordre({femme, h1, seule, h2});
  const std::string s = Copier();
  ASSERT_EQ(e.NombreMariagesReorg, 4);
  EXPECT_EQ(e.AncienNumeroMariage, (std::vector<int32_t>{0, mB, mC, mA, mD}));
  // The first man's unions in his list's order, then the second man's, then
  // the woman's without husband.
  const int64_t b = FicheMariage(1);
  EXPECT_EQ(LongLE(s, b), 2);      // h1 is fresh person 2
  EXPECT_EQ(LongLE(s, b + 4), 1);  // the woman fresh person 1
  // The start and end years stand side by side, four bytes each, after the two spouses. The text
  // position follows at offset 16 and the last ten bytes of the 30-byte record are NUL.
  EXPECT_EQ(s.substr(static_cast<size_t>(b - 1 + 8), 8), "18301835");
  EXPECT_EQ(Texte(s, LongLE(s, b + 16)), "12/3 @Brest");
  EXPECT_EQ(s.substr(static_cast<size_t>(b - 1 + 20), 10), std::string(10, '\0'));
  const int64_t d = FicheMariage(4);
  EXPECT_EQ(LongLE(s, d), 0);
  EXPECT_EQ(LongLE(s, d + 4), 3);
  EXPECT_EQ(LongLE(s, d + 16), 0);
  // Union 4 is the last one, so the other 96 records of its block of 100 are empty.
  EXPECT_EQ(s.substr(static_cast<size_t>(d - 1 + 30), 96 * 30), std::string(96 * 30, '\0'));
  // The men's lists under the new numbers; h2 lists mA then mB.
  EXPECT_EQ(ListeA(s, LongLE(s, FichePersonne(4) + 29)), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(ListeA(s, LongLE(s, FichePersonne(1) + 29)), (std::vector<int32_t>{3, 1}));
}

// Someone who had unions keeps a list holding just the closing 0, whereas someone who had none
// gets position 0 in the record. The stages are called one by one because the tables must be
// altered between the renumbering and the copy.
TEST_F(Reorganisation, AUnionListWhoseUnionsAllGoKeepsItsTerminator) {
  const int32_t h = Personne_Essai("H;Un;;;");
  const int32_t m = Union_Essai(h, 0);
  Ordre({h});
  Renumeroter(e);
  // A union that the renumbering left out.
  e.NouveauNumeroMariage[static_cast<size_t>(m)] = 0;
  // Leaves just the unused element 0. The three union values must agree, since the copy takes its
  // counts from them; with no union to copy, no union map is written and its position stays 0.
  e.AncienNumeroMariage.assign(1, 0);
  e.NombreMariagesReorg = 0;
  Creer_FichierReorg(e);
  Recopier_MotsCles(e);
  Recopier_Index(e);
  Recopier_Individus(e);
  Recopier_Mariages(e);
  Fermer_FichierReorg(e, false);
  const std::string s = vb::ReadAll(e.CheminReorg);
  const int64_t liste = LongLE(s, FichePersonne(1) + 29);
  ASSERT_NE(liste, 0);
  EXPECT_EQ(Long(s, liste), 0);
  EXPECT_EQ(e.PositionCarteMariagesReorg, 0);
}

// ---- renumbering ----

TEST_F(Reorganisation, DocumentsAreRecountedAndTheTitleFollows) {
  // The directory ends up with records for documents 1, 3, 4 and 5, so the recount gives 4 and a
  // highest number of 5. Only the three documents of the order get new numbers: 4 becomes 1, 3
  // becomes 2 and 1 becomes 3, which moves the title document from 3 to 2.
  Personnes(1);
  for (int32_t d = 1; d <= 5; ++d) Document(d, "T" + std::to_string(d), "");
  Ecrire_Document(2, "");  // deleted
  Ecrire_Document(5, "");
  TriDocuments = Codes({4, 3, 1});
  NombreDocuments = 3;
  TriDocumentsModifie = "1";
  DocumentTitre = 3;
  Rouvrir();
  // The directory still has a record for document 5 (deleted), beyond the
  // order: the recount sees it.
  Placer_Document(5, Position_Document(1));
  Renumeroter(e);
  EXPECT_EQ(e.NombreDocuments, 4);
  EXPECT_EQ(e.NumeroMaxDocument, 5);
  EXPECT_EQ(e.NombreDocumentsReorg, 3);
  EXPECT_EQ(e.AncienNumeroDocument, (std::vector<int32_t>{0, 4, 3, 1}));
  EXPECT_EQ(e.DocumentTitre, 2);
  // The open base keeps its own values until the fresh file replaces it.
  EXPECT_EQ(NombreDocuments, 3);
  EXPECT_EQ(NumeroMaxDocument, 5);
  EXPECT_EQ(DocumentTitre, 3);

  EtatReorg sansTitre;
  DocumentTitre = 0;
  Renumeroter(sansTitre);
  EXPECT_EQ(sansTitre.DocumentTitre, 0);
}

// An order entry beyond the table and a second mention of a person are both passed over without
// using up a number, so person 2 gets 2 and no gap appears. The lookup answers 0 for a number
// above the table as well as for a negative one.
TEST_F(Reorganisation, NumbersOutsideTheirTablesHaveNoNewNumber) {
  Personnes(2);
  Ordre({1, 7, 2, 1});  // 7 is above the highest person number; 1 twice
  Renumeroter(e);
  EXPECT_EQ(e.AncienNumeroPersonne, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(Nouveau_Numero(e.NouveauNumeroPersonne, 7), 0);
  EXPECT_EQ(Nouveau_Numero(e.NouveauNumeroPersonne, -1), 0);
  EXPECT_EQ(Nouveau_Numero(e.NouveauNumeroPersonne, 2), 2);
}

TEST_F(Reorganisation, ProgressEveryHundredEventsWithoutAnEventLoopTurn) {
  Personnes(1);
  for (int32_t k = 1; k <= 250; ++k) Evenement(k, k);
  TriEvenements.clear();
  for (int32_t k = 1; k <= 250; ++k) TriEvenements += Coder_Long(k);
  VueTravail vue;
  // The pump fails the test as soon as it is called. A turn of the event loop would let other
  // commands run while the tables are half filled.
  vb::Jobs().SetEventPump([] { ADD_FAILURE() << "event loop turned"; });
  Renumeroter(e);
  const std::vector<std::string>& l2 = vue.lignes2;
  // The count is shown at each full hundred, so 250 events give 100 and 200, and the last fifty
  // bring no further message.
  EXPECT_NE(std::find(l2.begin(), l2.end(), "M651 &1 &2 100"), l2.end());
  EXPECT_NE(std::find(l2.begin(), l2.end(), "M651 &1 &2 200"), l2.end());
  EXPECT_EQ(std::find(l2.begin(), l2.end(), "M651 &1 &2 300"), l2.end());
  EXPECT_EQ(vue.lignes1,
            (std::vector<std::string>{"Contrôle Documents", "Contrôle Evénements", "Réorganisation Documents",
                                      "Réorganisation Evénements", "Réorganisation Mariages",
                                      "Réorganisation Index", "Réorganisation Indices"}));
  EXPECT_EQ(e.NombreEvenementsReorg, 250);
}

// ---- the work file ----

TEST_F(Reorganisation, TheWorkFileIsMadeEmptyInTheBasesFolder) {
  // The old file is much longer than the new one and made of a letter that the test data does not
  // contain. A leftover tail would show both in the length and in the search for "x".
  Personnes(1);
  const std::string chemin = dossier.File("Reorg.fic");
  vb::AtomicReplace(chemin, std::string(100000, 'x'));
  const std::string s = Copier();
  EXPECT_EQ(e.CheminReorg, chemin);
  // PositionReorg is the next byte to write, counted from 1, so it stands one past the length once
  // everything is on the disk.
  EXPECT_EQ(static_cast<int64_t>(s.size()), e.PositionReorg - 1);
  EXPECT_EQ(s.find('x'), std::string::npos);
}

// ---- the question and the run ----

TEST_F(Reorganisation, CancelDoesNothing) {
  Personnes(1);
  // Reopening first puts the persons into the file, so that the bytes compared at the end are
  // those of a base already saved.
  Rouvrir();
  const std::string avant = base_octets();
  VueTravail vue;
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbCancel);
  EXPECT_FALSE(Reorganiser_Base());
  EXPECT_EQ(messages.asked()[0].buttons, vb::vbYesNoCancel + vb::vbQuestion);
  EXPECT_EQ(messages.asked()[0].title, "M545 &1 &2");
  EXPECT_FALSE(vue.montree);
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.sav")));
  EXPECT_FALSE(vb::FileExists(dossier.File("Reorg.fic")));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(base_octets(), avant);
}

// The base is saved before the run, so writing it back changes nothing and the copy must match the
// bytes read beforehand. The order is 1, 2, 3 already, hence the names keep their numbers.
TEST_F(Reorganisation, YesCopiesTheSavedBaseAndRunsWithTheFrame) {
  Personnes(3);
  Rouvrir();
  const std::string avant = base_octets();
  VueTravail vue;
  {
    // The inner block ends this set of scripted answers before the second run brings its own.
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbYes);
    EXPECT_TRUE(Reorganiser_Base());
  }
  const std::string sauve = vb::ReadAll(dossier.File("Essai.sav"));
  EXPECT_EQ(sauve, avant);
  EXPECT_TRUE(vue.montree);
  EXPECT_FALSE(vue.annulable);
  EXPECT_TRUE(vue.sablier);
  EXPECT_EQ(vue.titre, "M545 &1 &2");
  EXPECT_EQ(vue.lignes2.back(), "Réorganisation terminée");
  EXPECT_FALSE(vb::Jobs().Visible());
  EXPECT_TRUE(vb::Jobs().CancelEnabled());
  EXPECT_FALSE(vb::Jobs().Hourglass());
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_FALSE(vb::FileExists(dossier.File("Reorg.fic")));
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  EXPECT_EQ(NbPersonnesTriees, 3);
  EXPECT_EQ(Lire_Nom(3), "NOM3");
  // A second Yes overwrites the copy with the base as it then is.
  Personne_Essai("NOUVEAU;X;;;");
  Ordre({1, 2, 3, 4});
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbYes);
    EXPECT_TRUE(Reorganiser_Base());
  }
  const std::string sauve2 = vb::ReadAll(dossier.File("Essai.sav"));
  EXPECT_NE(sauve2, sauve);
  EXPECT_NE(sauve2.find("NOUVEAU"), std::string::npos);
}

// A single space in BaseModifiee is the "not modified" state, so the fresh base counts as saved
// once the run is over.
TEST_F(Reorganisation, NoSavesWithoutCopy) {
  Personnes(2);
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbNo);
  EXPECT_TRUE(Reorganiser_Base());
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.sav")));
  EXPECT_EQ(BaseModifiee, " ");
  EXPECT_EQ(BaseOuverte, "1");
}

TEST_F(Reorganisation, ABackupThatCannotBeWrittenStopsTheRun) {
  Personnes(2);
  // A folder that is not empty stands where the copy should go, so it can neither be overwritten
  // like a file nor removed like an empty folder.
  vb::MkDir(dossier.File("Essai.sav"));
  vb::MkDir(dossier.File("Essai.sav/x"));
  VueTravail vue;
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbYes).ExpectMsgBox("M2972");
  EXPECT_FALSE(Reorganiser_Base());
  // The failed copy ends the run before the frame is shown and before the work file is made.
  EXPECT_FALSE(vue.montree);
  EXPECT_FALSE(vb::FileExists(dossier.File("Reorg.fic")));
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(Lire_Nom(2), "NOM2");
}

// A first run counts the disk operations made while the work file exists. Later runs fail at
// chosen ones, and each must end with the old bytes on the disk and the old base open.
TEST_F(Reorganisation, AFailedWriteLeavesTheOldBaseOpenAndRemovesTheWorkFile) {
  Personnes(2);
  Rouvrir();
  const std::string avant = base_octets();
  // The hook is a lambda without captures, so what it counts and compares must be static. These
  // values outlive a run, which is why the counter is set back to 0 before each one.
  static int compteur;
  static int arret;
  static std::string travail;
  travail = dossier.File("Reorg.fic");
  AvantEcritureDisque = [] {
    if (vb::FileExists(travail) && ++compteur == arret) throw vb::RuntimeError(vb::ErrDiskFull, "Disque plein");
  };
  // The points of a whole run, then the base put back.
  compteur = 0;
  arret = -1;
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbNo);
    ASSERT_TRUE(Reorganiser_Base());
  }
  // With arret at -1 the counter never matches, so the first run goes through and gives the number
  // of points. At least six are required so that total / 2 does not fall before the third.
  const int total = compteur;
  ASSERT_GE(total, 6);
  // The counting run replaced the base with the fresh one. The old bytes are put back and
  // reopened, so that every failing run starts from the content held in avant.
  FichierBase().Close();
  testing_support::WriteFile(CheminBase, avant);
  ASSERT_TRUE(Ouverture::Ouvrir_Base());
  // The first write after the header, one in the middle, the last before
  // the rename.
  for (int point : {3, total / 2, total}) {
    compteur = 0;
    arret = point;
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("Disque plein");
    EXPECT_FALSE(Reorganiser_Base());
    // rfind with start 0 succeeds only at the very beginning, so this tests that the message
    // starts with M2994; the text of the error that was thrown comes later in the same message.
    EXPECT_EQ(messages.asked()[1].prompt.rfind("M2994", 0), 0u);
    EXPECT_FALSE(vb::FileExists(travail));
    EXPECT_FALSE(vb::Jobs().Visible());
    EXPECT_EQ(BaseOuverte, "1");
    EXPECT_EQ(base_octets(), avant) << point;
    EXPECT_EQ(NbPersonnesTriees, 2);
    EXPECT_EQ(Lire_Nom(2), "NOM2");
  }
}

// The fresh file cannot be made beside the base (a folder stands where it
// goes, which stops the super-user as well as anyone else).
TEST_F(Reorganisation, AWorkFileThatCannotBeMadeLeavesTheOldBase) {
  Personnes(2);
  Rouvrir();
  const std::string avant = base_octets();
  vb::MkDir(dossier.File("Reorg.fic"));
  ScriptedMessages messages;
  messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("M2994");
  EXPECT_FALSE(Reorganiser_Base());
  EXPECT_EQ(base_octets(), avant);
  EXPECT_EQ(BaseOuverte, "1");
  EXPECT_EQ(NbPersonnesTriees, 2);
  EXPECT_EQ(Lire_Nom(2), "NOM2");
  // Clearing up after the failure must not take away a folder that the run did not make.
  EXPECT_TRUE(vb::DirExists(dossier.File("Reorg.fic")));
  EXPECT_FALSE(vb::Jobs().Visible());
}

// ---- the whole run ----

// The reached content of the open base, every reference named by what it
// points to (a person by its identity, an event by its order position's
// label, a document by its title), so that two numberings compare.
std::string Contenu() {
  // Starts from the sorted orders, so a record outside them shows up only where a reached one
  // names it. A deleted person can thus appear in a link without having a line of her own. The
  // names in the test base must be distinct, or a reference to the wrong person would give the
  // same text.
  std::string s;
  auto nom = [](int32_t p) { return p == 0 ? std::string("-") : Lire_Nom(p) + "/" + Lire_Prenom(p); };
  auto evt = [](int32_t v) { return Lire_LibelleEvenement(v) + "@" + std::to_string(Lire_DateEvenement(v)); };
  auto doc = [](int32_t d) { return Lire_TitreDocument(d); };
  for (int32_t k = 1; k <= NbPersonnesTriees; ++k) {
    const int32_t p = Personne_Triee(k);
    s += "P " + nom(p) + ";" + Lire_AutresPrenoms(p) + ";" + Lire_JourNaissanceCode(p) + ";" +
         Lire_JourDecesCode(p) + " " + Lire_Sexe(p) + " [" + Lire_AnneeNaissance(p) + "][" + Lire_AnneeDeces(p) +
         "] " + nom(Lire_Pere(p)) + " " + nom(Lire_Mere(p)) + " {" + Lire_TextePersonne(p) + "}\n";
    // The lists have no count here: the accessor returns 0 past the last element and that ends
    // each loop.
    for (int32_t j = 1; Union_Personne(p, j) != 0; ++j) {
      const int32_t m = Union_Personne(p, j);
      s += "  U " + nom(Lire_Epoux(m)) + " x " + nom(Lire_Epouse(m)) + " " + Lire_AnneeDebutMariage(m) + "-" +
           Lire_AnneeFinMariage(m) + " {" + Lire_TexteMariage(m) + "}\n";
    }
    for (int32_t j = 1; Enfant_Personne(p, j) != 0; ++j) s += "  E " + nom(Enfant_Personne(p, j)) + "\n";
    for (int32_t j = 1; Lien_Personne(p, j) != 0; ++j)
      s += "  L " + nom(Lien_Personne(p, j)) + " " + Lire_CodeLien(p, j) + "\n";
    for (int32_t j = 1; Evenement_Personne(p, j) != 0; ++j)
      s += "  V " + evt(Evenement_Personne(p, j)) + " " + Lire_RoleEvenement(p, j) + "\n";
    for (int32_t j = 1; Document_Personne(p, j) != 0; ++j) s += "  D " + doc(Document_Personne(p, j)) + "\n";
  }
  for (int32_t k = 1; k <= NombreEvenements; ++k) {
    const int32_t v = Evenement_Trie(k);
    s += "V " + evt(v) + " " + Lire_LieuEvenement(v) + " " + Lire_TypeEvenement(v) + " {" +
         Lire_CommentaireEvenement(v) + "}";
    for (int32_t j = 1; Lien_Evenement(v, j) != 0; ++j) s += " " + nom(Lien_Evenement(v, j));
    for (int32_t j = 1; Document_Evenement(v, j) != 0; ++j) s += " " + doc(Document_Evenement(v, j));
    s += "\n";
  }
  for (int32_t k = 1; k <= NombreDocuments; ++k) {
    const int32_t d = Document_Trie(k);
    s += "D " + doc(d) + " " + Lire_FichierDocument(d) + " " + Lire_TypeDocument(d) + " {" +
         Lire_CommentaireDocument(d) + "}\n";
  }
  for (int16_t i = 1; i <= NombreMotsCles; ++i) {
    s += "K " + Lire_Indice(i);
    const std::string liste = Lire_ListeIndice(i);
    for (int32_t j = 1; j <= Nombre_Numeros(liste); ++j) {
      const int32_t k = Lire_Numero(liste, j);
      s += " " + Lire_CleIndex(k) + "=";
      const std::string personnes = Lire_ListeIndex(k);
      for (int32_t q = 1; q <= Nombre_Numeros(personnes); ++q) s += nom(Lire_Numero(personnes, q)) + ",";
    }
    s += "\n";
  }
  return s;
}

// Adds a base with something of each kind to the fixture, and keeps the old numbers of the persons
// the tests follow.
class ReorganisationComplete : public Reorganisation {
 protected:
  // Persons with gaps and deleted ones, unions (one without husband),
  // events and documents of every kind, an index.
  void Base() {
    // Created first, so she takes number 1 and shifts everyone else: the father is 2, the mother
    // 3, TROU 4, the child 5 and SEULE 6. She is left out of the final order but stays named by a
    // link and by an event.
    const int32_t supprime = Personne_Essai("SUPPRIME;Zoé;;;", "F");
    pere = Personne_Essai("MARTIN;Jean;Pierre;12/3;4/5", "H", "1850");
    mere = Personne_Essai("DURAND;Marie;;;", "F", "1852");
    Ecrire_AnneeDeces(pere, "1910");
    const int32_t trou = Personne_Essai("TROU;Ici;;;");
    enfant = Personne_Essai("MARTIN;Paul;;;", "H", "1875", pere, mere);
    seule = Personne_Essai("SEULE;Rose;;;", "F", "1880");
    Ecrire_TextePersonne(pere, "|MARTIN $Brest\r\nSes notes");
    Ecrire_TextePersonne(enfant, "|MARTIN");
    Ecrire_TextePersonne(mere, "|DURAND");
    Union_Essai(pere, mere, "1874", "", "12/6 @Brest");
    Union_Essai(0, seule, "1900");
    Maj_LiensPersonne(enfant, seule, "GODP", "A");
    Maj_LiensPersonne(enfant, supprime, "WITN", "A");
    Document(1, "Acte", "");
    Document(2, "Supprimé", "");
    Document(3, "Photo", "JPG");
    Ecrire_Document(2, "");
    // The caption goes to the first free byte of the base, and that position is then stored in the
    // record of document 3.
    const int32_t legende = FinBase + 1;
    Ecrire_TexteBase(legende, "Légende");
    Ecrire_Document(3, Construire_FicheDocument(legende, "Photo", "photo.jpg", "JPG"));
    NombreDocuments = 2;
    TriDocuments = Codes({3, 1});
    Evenement(1, 20000, "BIRT", "Naissance");
    Evenement(2, 10000, "MARR", "Mariage");
    Evenement(3, 30000, "DEAT", "Décès");
    Ecrire_CommentaireEvenement(2, "Un commentaire");
    Maj_LiensEvenement(2, pere, "A");
    Maj_LiensEvenement(2, supprime, "A");
    Maj_LiensEvenement(2, mere, "A");
    Maj_DocumentsEvenement(2, 1, "A");
    Maj_EvenementsPersonne(pere, 2, "HUSB", "A");
    Maj_EvenementsPersonne(pere, 1, "", "A");
    Maj_DocumentsPersonne(pere, 3, "A");
    Maj_DocumentsPersonne(pere, 1, "A");
    NombreEvenements = 2;  // event 3 deleted
    TriEvenements = Codes({2, 1});
    // The index is built with this order and not rebuilt when the order changes just below. The
    // second order decides the new numbers: SEULE 1, father 2, child 3, mother 4, TROU 5.
    Ordre({pere, mere, enfant, seule, trou, supprime});
    Indexer("|");
    Ordre({seule, pere, enfant, mere, trou});
    TriEvenementsModifie = TriDocumentsModifie = "1";
    Rouvrir();
  }
  int32_t pere = 0, mere = 0, enfant = 0, seule = 0;
};

TEST_F(ReorganisationComplete, EveryReachedRecordIsTheOldOneRenumbered) {
  Base();
  const std::string avant = Contenu();
  {
    ScriptedMessages messages;
    // The second message reports what was left out, here the link and the event link to the
    // deleted person.
    messages.ExpectMsgBox("M842", vb::vbNo).ExpectMsgBox("M2995");
    ASSERT_TRUE(Reorganiser_Base());
  }
  const std::string apres = Contenu();
  // The deleted person's link and event link go; nothing else changes.
  std::string attendu = avant;
  // The order of the two removals matters. The short text also occurs inside the link line, which
  // comes earlier in the content, so the whole line must go first for the second search to reach
  // the event's link.
  for (const std::string& parti : {std::string("  L SUPPRIME/Zoé WITN\n"), std::string(" SUPPRIME/Zoé")}) {
    size_t i = attendu.find(parti);
    ASSERT_NE(i, std::string::npos) << parti;
    attendu.erase(i, parti.size());
  }
  EXPECT_EQ(apres, attendu);
  EXPECT_EQ(NumeroMaxPersonne, 5);
  EXPECT_EQ(NumeroMaxMariage, 2);
  EXPECT_EQ(NumeroMaxDocument, 2);
  EXPECT_EQ(NumeroMaxEvenement, 2);
  // After a run the person order is 1, 2, 3 and so on, since the numbers were given in that order.
  EXPECT_EQ(Personne_Triee(1), 1);
  EXPECT_EQ(Lire_Nom(1), "SEULE");
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  // Reopened from the file alone, it reads the same.
  Rouvrir();
  EXPECT_EQ(Contenu(), apres);
}

TEST_F(ReorganisationComplete, DocumentAndEventPiecesAreLaidOutInOrder) {
  // The copy is closed without being completed, so the map placeholders in the file are still
  // blank and the blocks are found through the maps held in e.
  Base();
  Renumeroter(e);
  Recopier_Base(e);
  Fermer_FichierReorg(e, false);
  const std::string s = vb::ReadAll(e.CheminReorg);
  // Documents: "Photo" (typed, commented) is fresh document 1.
  const int64_t repertoire = Long(e.CarteDocumentsReorg, 1);
  const int64_t photo = Long(s, repertoire);
  EXPECT_EQ(Texte(s, photo + 4), std::string("Photo") + '\0' + "photo.jpg\xFFJPG");
  // A document record starts with the position of its comment, 0 when there is none, and its text
  // begins four bytes later. The type follows an FF byte, which an untyped document does not have.
  const int64_t commentaire = Long(s, photo);
  const int64_t acte = Long(s, repertoire + 4);
  EXPECT_EQ(Long(s, acte), 0);
  EXPECT_EQ(Texte(s, acte + 4), std::string("Acte") + '\0' + "fichier.txt");
  // Two documents take eight of the 4000 bytes of a directory block; the remaining 3992 are NUL.
  EXPECT_EQ(s.substr(static_cast<size_t>(repertoire - 1 + 8), 3992), std::string(3992, '\0'));
  // The order block before the records, the directory after them.
  EXPECT_EQ(s.substr(static_cast<size_t>(Long(e.CarteTriDocumentsReorg, 1) - 1), 12), Codes({1, 2, 0}));
  EXPECT_LT(Long(e.CarteTriDocumentsReorg, 1), photo);
  EXPECT_GT(repertoire, acte);
  // The comment right after the record's "#".
  EXPECT_EQ(commentaire, photo + static_cast<int64_t>(Texte(s, photo).size()) + 1);
  EXPECT_EQ(Texte(s, commentaire), "Légende");
  // Events: the marriage (first in date order) with its links, documents and
  // comment before its main text and header.
  const int64_t entete = Long(s, Long(e.CarteEvenementsReorg, 1));
  // The header stores the date with 1000000 added, so 10000 becomes 1010000. The positions of the
  // comment, the links, the documents and the main text follow, four bytes each, twenty bytes in
  // all.
  EXPECT_EQ(Long(s, entete), 10000 + 1000000);
  EXPECT_EQ(Texte(s, Long(s, entete + 4)), "Un commentaire");
  // The deleted person stood between the father and the mother in the old list; she drops out and
  // the other two keep their sequence as 2 and 4.
  EXPECT_EQ(ListeA(s, Long(s, entete + 8)), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(ListeA(s, Long(s, entete + 12)), (std::vector<int32_t>{2}));
  EXPECT_EQ(Texte(s, Long(s, entete + 16)), std::string(1, '\0') + "Mariage" + '\0' + "MARR");
  // The birth has no comment, link or document, so those three positions are 0, but its main text
  // is still written.
  const int64_t naissance = Long(s, Long(e.CarteEvenementsReorg, 1) + 4);
  EXPECT_EQ(s.substr(static_cast<size_t>(naissance - 1 + 4), 12), std::string(12, '\0'));
  EXPECT_NE(Long(s, naissance + 16), 0);
  // No piece comes after the directory block of the events, 1000 positions of four bytes, so the
  // file ends with it.
  EXPECT_EQ(static_cast<int64_t>(s.size()), Long(e.CarteEvenementsReorg, 1) + 4000 - 1);
}

// One document more than a block holds forces a second order block and a second directory block,
// each written at full size with a single number in use.
TEST_F(Reorganisation, ThousandAndOneDocumentsAndAnEventWithManyLinks) {
  std::vector<int32_t> ordre;
  for (int k = 0; k < 250; ++k) ordre.push_back(Personne_Essai("P;" + std::to_string(k) + ";;;"));
  Ordre(ordre);
  for (int32_t d = 1; d <= 1001; ++d) Document(d, "T" + std::to_string(d), "");
  TriDocuments.clear();
  for (int32_t d = 1; d <= 1001; ++d) TriDocuments += Coder_Long(d);
  Evenement(1, 5000, "CENS", "Recensement");
  // Linked in reverse: the fresh list keeps that order.
  for (int32_t k = 250; k >= 1; --k) Maj_LiensEvenement(1, k, "A");
  TriEvenements = Codes({1});
  TriDocumentsModifie = TriEvenementsModifie = "1";
  Rouvrir();
  VueTravail vue;
  Renumeroter(e);
  Recopier_Base(e);
  Fermer_FichierReorg(e, false);
  const std::string s = vb::ReadAll(e.CheminReorg);
  ASSERT_EQ(e.CarteTriDocumentsReorg.size(), 8u);
  ASSERT_EQ(e.CarteDocumentsReorg.size(), 8u);
  const int64_t tri2 = Long(e.CarteTriDocumentsReorg, 5), rep2 = Long(e.CarteDocumentsReorg, 5);
  EXPECT_EQ(s.substr(static_cast<size_t>(tri2 - 1), 4000), Coder_Long(1001) + std::string(3996, '\0'));
  EXPECT_NE(Long(s, rep2), 0);
  EXPECT_EQ(s.substr(static_cast<size_t>(rep2 - 1 + 4), 3996), std::string(3996, '\0'));
  EXPECT_EQ(Texte(s, Long(s, rep2) + 4), std::string("T1001") + '\0' + "fichier.txt");
  for (int k = 100; k <= 1000; k += 100)
    EXPECT_NE(std::find(vue.lignes2.begin(), vue.lignes2.end(), "M651 &1 &2 " + std::to_string(k)),
              vue.lignes2.end())
        << k;
  // All 250 links, in their order.
  const int64_t entete = Long(s, Long(e.CarteEvenementsReorg, 1));
  const std::vector<int32_t> liens = ListeA(s, Long(s, entete + 8));
  ASSERT_EQ(liens.size(), 250u);
  // The persons keep their numbers, as the order is 1 to 250, so the reversed list must come out
  // unchanged from 250 down to 1.
  EXPECT_EQ(liens.front(), 250);
  EXPECT_EQ(liens.back(), 1);
}

// In a fresh base the orders already run from 1 without gaps, so reorganising it again must change
// no byte.
TEST_F(ReorganisationComplete, ASecondRunGivesTheSameBytesAndTheCandidateListFollows) {
  Base();
  vb::AtomicReplace(dossier.File("Essai.fus"), " 5\r\n 2\r\n 1\r\n 99999999999\r\n-3\r\n");
  {
    ScriptedMessages messages;
    // Any message is accepted, since this run also reports the lost references. The second run
    // expects the question alone, because the fresh base no longer names a record that is missing.
    messages.AllowAnyMsgBox(vb::vbNo);
    ASSERT_TRUE(Reorganiser_Base());
  }
  // Persons 5 (Paul), 2 (Jean) and 1 (deleted) became 3, 2 and none; a
  // number no base holds names none.
  EXPECT_EQ(vb::ReadAll(dossier.File("Essai.fus")), " 3\r\n 2\r\n 0\r\n 0\r\n 0\r\n");
  const std::string premier = base_octets();
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbNo);
    ASSERT_TRUE(Reorganiser_Base());
  }
  EXPECT_EQ(base_octets(), premier);
  // Without a list none is made.
  vb::Kill(dossier.File("Essai.fus"));
  {
    ScriptedMessages messages;
    messages.ExpectMsgBox("M842", vb::vbNo);
    ASSERT_TRUE(Reorganiser_Base());
  }
  EXPECT_FALSE(vb::FileExists(dossier.File("Essai.fus")));
}

// A leftover is recognised by the full form of its name: the backup or candidate list name, ".~"
// and sixteen hexadecimal digits. "notes" has the wrong form, and the other name has sixteen
// characters but ends in an X, so both files must survive.
TEST_F(ReorganisationComplete, WhatAKilledRunLeftIsRemovedByTheNextOne) {
  Base();
  const std::string restes[] = {dossier.File("Reorg.fic"), dossier.File("Essai.sav.~0123456789abcdef"),
                                dossier.File("Essai.fus.~fedcba9876543210")};
  for (const std::string& f : restes) vb::AtomicReplace(f, "reste");
  // Files of the user that only look like them stay.
  const std::string autres[] = {dossier.File("Essai.sav.~notes"), dossier.File("Essai.fus.~0123456789abcdeX")};
  for (const std::string& f : autres) vb::AtomicReplace(f, "garder");
  {
    ScriptedMessages messages;
    messages.AllowAnyMsgBox(vb::vbNo);
    ASSERT_TRUE(Reorganiser_Base());
  }
  for (const std::string& f : restes) EXPECT_FALSE(vb::FileExists(f)) << f;
  for (const std::string& f : autres) EXPECT_TRUE(vb::FileExists(f)) << f;
}

// The person displayed is old number 5 and becomes 3; the father is second in the order and keeps
// 2; the deleted person has no new number, which gives 0.
TEST_F(ReorganisationComplete, TheChartAndReferencePersonsFollowTheirPersons) {
  Base();
  PersonneAffichee = enfant;
  DeCujus1 = pere;
  DeCujus2 = 1;  // deleted: none after the run
  ScriptedMessages messages;
  messages.AllowAnyMsgBox(vb::vbNo);
  ASSERT_TRUE(Reorganiser_Base());
  EXPECT_EQ(PersonneAffichee, 3);
  EXPECT_EQ(DeCujus1, 2);
  EXPECT_EQ(DeCujus2, 0);
  // Saved at once with the base.
  PersonneAffichee = DeCujus1 = 0;
  // The values in memory were cleared just before, so the right numbers can only come from the
  // settings stored for this base.
  Lire_ReglagesBase(CheminBase);
  EXPECT_EQ(PersonneAffichee, 3);
  EXPECT_EQ(DeCujus1, 2);
}

}  // namespace
