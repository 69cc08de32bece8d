#include "base/personne.h"

#include <gtest/gtest.h>

#include "base/testing_base.h"
#include "common/packed.h"

using testing_support::BaseDeTest;

namespace {

class Personnes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(base.Creer()); }
  // A base of `nombre` persons saved and reopened, each with its sex written.
  void Remplir(int32_t nombre) {
    while (NumeroMaxPersonne < nombre) Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
    ASSERT_TRUE(Enregistrer_Base());
    ASSERT_TRUE(Ouvrir_Base());
  }
  BaseDeTest base;
};

TEST_F(Personnes, ANewBaseReadsZerosAndWritesNothing) {
  int32_t n = 1;
  EXPECT_EQ(Lire_Sexe(n), std::string(1, '\0'));
  EXPECT_EQ(Lire_AnneeNaissance(n), "");
  EXPECT_EQ(Lire_Pere(n), 0);
  int32_t zero = 0;
  EXPECT_EQ(Lire_Sexe(zero), "");
  Ecrire_Sexe(zero, "H");
  Fermer_Base();
  EXPECT_EQ(base.Octets().size(), 1144u);  // no person block went to the file
}

TEST_F(Personnes, FieldsSurviveASaveAndReservedBytesAreKept) {
  int32_t n = BaseDeTest::Nouvelle_Personne(), m = BaseDeTest::Nouvelle_Personne();
  Ecrire_Sexe(n, "Femme");
  Ecrire_Pere(n, m);
  Ecrire_Mere(n, 70000);
  Ecrire_AnneeNaissance(n, "1850");
  Ecrire_AnneeDeces(n, "ca18");
  Personne::Ecrire_Champ(n, 45, 123456789);
  ASSERT_TRUE(Enregistrer_Base());
  // A byte of the reserved area, set outside the accessors, must stay.
  int32_t bloc = Personne::Position_BlocPersonnes(1);
  FichierBase().Put(bloc + 55, "R");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(n), "F");
  EXPECT_EQ(Lire_Pere(n), m);
  EXPECT_EQ(Lire_Mere(n), 70000);
  EXPECT_EQ(Lire_AnneeNaissance(n), "1850");
  EXPECT_EQ(Lire_AnneeDeces(n), "ca18");
  EXPECT_EQ(Personne::Lire_Champ(n, 45), 123456789);
  Ecrire_Sexe(m, "H");
  ASSERT_TRUE(Enregistrer_Base());
  std::string f = base.Octets();
  std::string fiche = f.substr(static_cast<size_t>(bloc) - 1, 60);
  EXPECT_EQ(fiche[0], 'F');
  EXPECT_EQ(fiche.substr(1, 4), std::string("\x02\0\0\0", 4));  // little-endian father
  EXPECT_EQ(fiche.substr(13, 8), "1850ca18");
  EXPECT_EQ(fiche[55], 'R');
}

TEST_F(Personnes, YearWritersAndKeys) {
  struct Cas { const char* ecrit; const char* stocke; const char* lu; const char* cleNaissance; const char* cleDeces; };
  const Cas cas[] = {
      {"850", " 850", " 850", "0850", "0850"},
      {"18500", "1850", "1850", "1850", "1850"},
      {"1850", "1850", "1850", "1850", "1850"},
      {"", "    ", "", "0000", "0000"},
      {"-50", " -50", " -50", "-050", "-050"},
      {"ca18", "ca18", "ca18", "ca18", "Z   "},
      {"18", "  18", "  18", "0018", "0018"},
  };
  int32_t n = BaseDeTest::Nouvelle_Personne();
  for (const Cas& c : cas) {
    Ecrire_AnneeNaissance(n, c.ecrit);
    Ecrire_AnneeDeces(n, c.ecrit);
    Personne::Charger_BlocPersonnes(n);
    EXPECT_EQ(Lire_AnneeNaissance(n), c.lu) << c.ecrit;
    EXPECT_EQ(Lire_AnneeDeces(n), c.lu) << c.ecrit;
    EXPECT_EQ(Cle_AnneeNaissance(n), c.cleNaissance) << c.ecrit;
    EXPECT_EQ(Cle_AnneeDeces(n), c.cleDeces) << c.ecrit;
  }
  // What is stored: the four characters right-justified.
  Ecrire_AnneeNaissance(n, "850");
  ASSERT_TRUE(Enregistrer_Base());
  EXPECT_EQ(base.Octets().substr(static_cast<size_t>(Personne::Position_BlocPersonnes(1)) + 12, 4), " 850");
  int32_t jamais = 2;
  EXPECT_EQ(Cle_AnneeNaissance(jamais), "0000");
  EXPECT_EQ(Cle_AnneeDeces(jamais), "0000");
}

TEST_F(Personnes, SameValueLeavesTheBlockCleanButFlagsTheChart) {
  Remplir(1);
  int32_t n = 1;
  DonneesModifiees.clear();
  BaseModifiee = " ";
  Ecrire_Sexe(n, "H");
  EXPECT_EQ(DonneesModifiees, "1");
  int32_t aucun = 0;
  Ecrire_Pere(n, aucun);
  int64_t ecritures = Statistiques_Base().ecritures;
  Fermer_Base();
  EXPECT_EQ(Statistiques_Base().ecritures, ecritures);  // nothing to write back
}

TEST_F(Personnes, CacheFillsFromTheTopAndEvictsTheLeastRecent) {
  Remplir(2500);  // 25 blocks
  auto charger = [](int32_t bloc) { Personne::Charger_BlocPersonnes(100 * (bloc - 1) + 1); };
  for (int32_t b = 1; b <= 20; ++b) charger(b);
  auto cache = Personne::Blocs_Cache();
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(cache[i], 21 - i) << i;  // block 1 at position 20

  // A hit at position 5 (block 16) moves it to 20; positions 6 to 20 move down.
  charger(16);
  cache = Personne::Blocs_Cache();
  EXPECT_EQ(cache[20], 16);
  EXPECT_EQ(cache[19], 1);
  EXPECT_EQ(cache[5], 15);
  EXPECT_EQ(cache[4], 17);

  // A 21st block evicts position 1 (block 20, loaded last) and takes position 20.
  int64_t lectures = Statistiques_Base().lectures;
  charger(21);
  cache = Personne::Blocs_Cache();
  EXPECT_EQ(cache[20], 21);
  EXPECT_EQ(cache[19], 16);
  EXPECT_EQ(cache[1], 19);
  for (int i = 1; i <= 20; ++i) EXPECT_NE(cache[i], 20);
  EXPECT_EQ(Statistiques_Base().lectures, lectures + 1);
  // Reading again a person of a block held costs no read.
  int32_t p = 1550;
  Lire_Sexe(p);
  EXPECT_EQ(Statistiques_Base().lectures, lectures + 1);
}

TEST_F(Personnes, AnEvictedDirtyBlockIsWrittenBackFirst) {
  Remplir(4000);  // 40 blocks
  int32_t n = 1;
  Ecrire_AnneeNaissance(n, "1700");
  auto tient = [](int32_t bloc) {
    for (int32_t b : Personne::Blocs_Cache())
      if (b == bloc) return true;
    return false;
  };
  // Block 1 entered first, at the most recent end; the 19 blocks loaded after
  // it enter below it, and it leaves at the 20th eviction.
  for (int32_t b = 2; b <= 39; ++b) Personne::Charger_BlocPersonnes(100 * (b - 1) + 1);
  EXPECT_TRUE(tient(1));
  EXPECT_FALSE(vb::FileExists(CheminJournal));
  Personne::Charger_BlocPersonnes(3901);
  EXPECT_FALSE(tient(1));
  // Its new bytes are in the file, its old ones in the journal.
  int32_t position = Personne::Position_BlocPersonnes(1);
  EXPECT_EQ(Lire_Base(position + 13, 4), "1700");
  EXPECT_EQ(vb::FileLen(CheminJournal), 6 * 1004);
  EXPECT_EQ(Lire_AnneeNaissance(n), "1700");
}

TEST_F(Personnes, ADirtyBlockWithoutPositionIsAppended) {
  int32_t n = BaseDeTest::Nouvelle_Personne();
  Ecrire_Sexe(n, "I");
  int32_t fin = FinBase;
  Personne::Ecrire_Personnes();
  EXPECT_EQ(FinBase, fin + 6000);
  EXPECT_EQ(Personne::Position_BlocPersonnes(1), fin + 1);
  EXPECT_EQ(Lire_Base(fin + 1, 1), "I");
}

TEST_F(Personnes, ANewlyOpenedBaseIsReadAfresh) {
  int32_t n = 5;
  while (NumeroMaxPersonne < 5) BaseDeTest::Nouvelle_Personne();
  Ecrire_Sexe(n, "H");
  Fermer_Base();
  base.Choisir("Autre.tv2");
  ASSERT_TRUE(base.Creer());
  while (NumeroMaxPersonne < 5) BaseDeTest::Nouvelle_Personne();
  Ecrire_Sexe(n, "F");
  Fermer_Base();
  base.Choisir("Essai.tv2");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(n), "H");
  base.Choisir("Autre.tv2");
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(n), "F");
}

}  // namespace
