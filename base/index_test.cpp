#include "base/index.h"

#include <gtest/gtest.h>

#include "base/keywords.h"
#include "base/orders.h"
#include "base/testing_base.h"
#include "base/testing_index.h"
#include "common/packed.h"
#include "platform/jobs.h"
#include "platform/runtime.h"
#include "testing/test_folder.h"

using testing_support::BaseDeTest;
using testing_support::Numeros;
using testing_support::SourcesDeTest;

namespace {

class Index : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(base.Creer()); }
  // A person with a text and a birth year, placed at the end of the order.
  int32_t Personne(const std::string& texte, const std::string& annee = {}) {
    int32_t p = BaseDeTest::Nouvelle_Personne();
    sources.fiches[p].texte = texte;
    if (!annee.empty()) Ecrire_AnneeNaissance(p, annee);
    Placer_TriPersonnes(NbPersonnesTriees, p);
    return p;
  }
  // The surname values of the index, in keyword-list order, with their persons.
  std::vector<std::pair<std::string, std::vector<int32_t>>> Noms(int16_t definition = 1) {
    std::vector<std::pair<std::string, std::vector<int32_t>>> v;
    for (int32_t k : Numeros(Lire_ListeIndice(definition))) v.push_back({Lire_CleIndex(k), Numeros(Lire_ListeIndex(k))});
    return v;
  }
  using Noms_t = std::vector<std::pair<std::string, std::vector<int32_t>>>;
  BaseDeTest base;
  SourcesDeTest sources;
};

TEST_F(Index, ANewBaseHasAnEmptySurnameList) {
  int32_t p = Lire_PositionIndice(1);
  ASSERT_NE(p, 0);
  Fermer_Base();
  std::string f = base.Octets();
  EXPECT_EQ(f.substr(static_cast<size_t>(p) - 41, 1), "|");  // the definition right before it
  EXPECT_EQ(f.substr(static_cast<size_t>(p) - 1, 4), Coder_Long(0));
  EXPECT_EQ(NombreEntreesIndex, 0);
  EXPECT_FALSE(vb::Jobs().Visible());
}

TEST_F(Index, Entry400EndsBlock1AndEntry401StartsBlock2) {
  NombreEntreesIndex = 401;
  const std::string a = "AAAABBBBCCCC", b = "DDDDEEEEFFFF";
  Placer_EntreeIndex(400, a);
  Placer_EntreeIndex(401, b);
  ASSERT_TRUE(Enregistrer_Base());
  std::string f = base.Octets();
  int32_t b1 = Position_BlocIndex(1), b2 = Position_BlocIndex(2);
  ASSERT_NE(b1, 0);
  ASSERT_NE(b2, 0);
  EXPECT_EQ(f.substr(static_cast<size_t>(b1) - 1 + 4788, 12), a);
  EXPECT_EQ(f.substr(static_cast<size_t>(b2) - 1, 12), b);
  EXPECT_EQ(f.substr(static_cast<size_t>(b1) - 1, 12), std::string(12, '\0'));

  ASSERT_TRUE(Ouvrir_Base());
  // Three blocks in turn through the two buffers.
  EXPECT_EQ(Lire_EntreeIndex(400), a);
  EXPECT_EQ(Lire_EntreeIndex(401), b);
  EXPECT_EQ(Lire_EntreeIndex(801), std::string(12, '\0'));
  EXPECT_EQ(Lire_EntreeIndex(400), a);
}

TEST_F(Index, ValuesOfAText) {
  struct Cas { const char* texte; std::vector<std::string> valeurs; };
  const Cas cas[] = {
      {"|Martin |Durand\rsuite", {"MARTIN", "DURAND"}},
      {"| Martin", {}},  // a marker followed by a blank gives nothing
      {"|martin ¶Jean |martin", {"MARTIN", "MARTIN"}},  // every occurrence counts
      {"|Le.Bon", {"LE BON"}},
      {"||Roux", {"|ROUX", "ROUX"}},
      {"rien", {}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Valeurs_Marqueur(c.texte, '|'), c.valeurs) << c.texte;
}

TEST_F(Index, UpdatesAfterATextChanged) {
  int32_t a = Personne("", "1900"), b = Personne("", "1850");
  Maj_IndexPersonne(a, "", "|Martin ¶Jean");
  Maj_IndexPersonne(b, "", "|Martin |Durand");
  EXPECT_EQ(Noms(), (Noms_t{{"DURAND", {b}}, {"MARTIN", {b, a}}}));  // by birth year

  // Two values behind one marker; one occurrence more adds the person again.
  Maj_IndexPersonne(a, "|Martin ¶Jean", "|Martin |Martin");
  EXPECT_EQ(Noms(), (Noms_t{{"DURAND", {b}}, {"MARTIN", {b, a, a}}}));
  Maj_IndexPersonne(a, "|Martin |Martin", "|Martin");
  EXPECT_EQ(Noms(), (Noms_t{{"DURAND", {b}}, {"MARTIN", {b, a}}}));

  // The only person of an entry removed: 12 zero bytes, out of the list.
  const int32_t entrees = NombreEntreesIndex;
  int32_t durand = Numeros(Lire_ListeIndice(1))[0];
  Maj_IndexPersonne(b, "|Martin |Durand", "|Martin");
  EXPECT_EQ(Lire_EntreeIndex(durand), std::string(12, '\0'));
  EXPECT_EQ(Noms(), (Noms_t{{"MARTIN", {b, a}}}));
  EXPECT_EQ(NombreEntreesIndex, entrees);

  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Noms(), (Noms_t{{"MARTIN", {b, a}}}));
}

// A new value whose key cannot be appended (a full disk) counts no entry:
// the same value indexed once there is room has one entry, also once saved.
TEST_F(Index, ANewValueThatCannotBeWrittenCountsNoEntry) {
  const int32_t a = Personne("");
  {
    testing_support::FileSizeLimit plein(FinBase);
    EXPECT_THROW(Maj_IndexPersonne(a, "", "|Martin"), vb::RuntimeError);
  }
  EXPECT_EQ(NombreEntreesIndex, 0);
  Maj_IndexPersonne(a, "", "|Martin");
  EXPECT_EQ(Noms(), (Noms_t{{"MARTIN", {a}}}));
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(NombreEntreesIndex, 1);
  EXPECT_EQ(Noms(), (Noms_t{{"MARTIN", {a}}}));
}

TEST_F(Index, AnotherPersonsOnlyEntryIsNotEmptied) {
  int32_t a = Personne(""), b = Personne("");
  Maj_IndexPersonne(a, "", "|Roux");
  // b's old text claims the value, but the entry holds a alone.
  Maj_IndexPersonne(b, "|Roux", "");
  EXPECT_EQ(Noms(), (Noms_t{{"ROUX", {a}}}));
  Maj_IndexPersonne(b, "|Durand", "");  // a value the index does not know
  EXPECT_EQ(Noms(), (Noms_t{{"ROUX", {a}}}));
}

TEST_F(Index, ABirthYearChangeMovesThePersonInItsLists) {
  int32_t a = Personne("|Roux", "1800"), b = Personne("|Roux", "1850"), c = Personne("|Roux", "1900"),
          d = Personne("|Seul", "1700");
  for (int32_t p : {a, b, c, d}) Maj_IndexPersonne(p, "", sources.fiches[p].texte);
  EXPECT_EQ(Noms(), (Noms_t{{"ROUX", {a, b, c}}, {"SEUL", {d}}}));
  const std::string avant = Cle_AnneeNaissance(a);
  Ecrire_AnneeNaissance(a, "1875");
  Indexer_Personne(a, avant, Cle_AnneeNaissance(a));
  EXPECT_EQ(Noms(), (Noms_t{{"ROUX", {b, a, c}}, {"SEUL", {d}}}));
  Ecrire_AnneeNaissance(c, "1700");
  Indexer_Personne(c, "1900", Cle_AnneeNaissance(c));
  EXPECT_EQ(Noms(), (Noms_t{{"ROUX", {c, b, a}}, {"SEUL", {d}}}));
  // A value that the index does not know yet gets its entry.
  sources.fiches[d].texte = "|Seul |Neuf";
  Indexer_Personne(d, "1700", "1700");
  EXPECT_EQ(Noms(), (Noms_t{{"NEUF", {d}}, {"ROUX", {c, b, a}}, {"SEUL", {d}}}));
}

TEST_F(Index, ARebuildFollowsThePersonOrderAndKeepsOldEntries) {
  int32_t a = Personne("|Roux ¶Jean", "1900"), b = Personne("{\\rtf1\\ansi |Abel |Roux\\par}", "1800");
  Maj_IndexPersonne(a, "", "|Vieux");
  const int32_t avant = NombreEntreesIndex;
  // The keyword window's step: the definition again, pointing right after itself.
  std::string code = "BIRN";
  Ecrire_Indice(1, "|", code, FinBase + 41);
  Construire_Index("|");
  EXPECT_EQ(Noms(), (Noms_t{{"ABEL", {b}}, {"ROUX", {a, b}}}));
  EXPECT_EQ(Numeros(Lire_ListeIndice(1)), (std::vector<int32_t>{avant + 1, avant + 2}));
  EXPECT_EQ(Lire_CleIndex(1), "VIEUX");
}

TEST_F(Index, ARebuildRecordsWhereItsListReallyLands) {
  Personne("|Roux");
  Personne("|Abel");
  // Something is appended during the scan, as a person block written back
  // from the cache would be.
  bool fait = false;
  sources.avantTexte = [&](int32_t) {
    if (!fait) Ajouter_Base(std::string(6000, 'x'));
    fait = true;
  };
  std::string code = "BIRN";
  Ecrire_Indice(1, "|", code, FinBase + 41);
  Construire_Index("|");
  EXPECT_EQ(Noms(), (Noms_t{{"ABEL", {2}}, {"ROUX", {1}}}));
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Noms(), (Noms_t{{"ABEL", {2}}, {"ROUX", {1}}}));
}

TEST_F(Index, MergingIncomingValuesInBirthYearOrder) {
  int32_t a = Personne("", "1800"), b = Personne("", "1900");
  Maj_IndexPersonne(a, "", "|Martin");
  Maj_IndexPersonne(b, "", "|Martin |Roux");
  int32_t c = Personne("", "1850"), d = Personne("", "1950");
  Ouvrir_IndexTemp();
  Indexer_PersonneTemp(d, "|Martin ¶Jean |Abel");
  Indexer_PersonneTemp(c, "|Martin $Paris");
  Fusionner_Index();
  EXPECT_EQ(Noms(), (Noms_t{{"ABEL", {d}}, {"MARTIN", {a, c, b, d}}, {"ROUX", {b}}}));
  // Nothing incoming: the list stays as it was.
  const std::string liste = Lire_ListeIndice(1);
  Ouvrir_IndexTemp();
  Fusionner_Index();
  EXPECT_EQ(Lire_ListeIndice(1), liste);
}

}  // namespace
