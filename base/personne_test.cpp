#include "base/personne.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/marriages.h"
#include "base/record_layer.h"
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
  // Another person of a block held reads its record alone; reading it
  // again costs no read.
  const StatistiquesBase avant = Statistiques_Base();
  int32_t p = 1550;
  Lire_Sexe(p);
  Lire_AnneeNaissance(p);
  Lire_Sexe(p);
  EXPECT_EQ(Statistiques_Base().lectures, avant.lectures + 1);
  EXPECT_EQ(Statistiques_Base().octetsLus, avant.octetsLus + Personne::kTailleFiche);
}

// Records read out of record order, jumping from block to block, read as
// records read in order; a record changed in a block of which only some
// records were read keeps the others as they were.
TEST_F(Personnes, ReadsInAnyOrderAgreeAndAChangeKeepsTheRestOfItsBlock) {
  constexpr int32_t kNombre = 4500;  // 45 blocks, more than the cache holds
  while (NumeroMaxPersonne < kNombre) {
    const int32_t n = BaseDeTest::Nouvelle_Personne();
    Ecrire_Sexe(n, n % 3 ? "H" : "F");
    Ecrire_Pere(n, (n * 7) % kNombre);
    Ecrire_AnneeNaissance(n, std::to_string(1500 + n % 400));
  }
  ASSERT_TRUE(Enregistrer_Base());
  const std::string avant = base.Octets();
  ASSERT_TRUE(Ouvrir_Base());
  std::vector<std::string> enOrdre(kNombre + 1);
  for (int32_t n = 1; n <= kNombre; ++n) enOrdre[static_cast<size_t>(n)] = Personne::Lire_Fiche(n);
  ASSERT_TRUE(Ouvrir_Base());
  // A walk across the blocks (a step of 37 blocks and 3 records), and back.
  for (int32_t k = 0; k < 2 * kNombre; ++k) {
    const int32_t n = 1 + static_cast<int32_t>((int64_t{k} * 3703) % kNombre);
    ASSERT_EQ(Personne::Lire_Fiche(n), enOrdre[static_cast<size_t>(n)]) << n;
    ASSERT_EQ(Lire_Pere(n), (n * 7) % kNombre) << n;
  }
  // Two records of a block of which one record alone was read are changed.
  ASSERT_TRUE(Ouvrir_Base());
  int32_t a = 1234, b = 1299;
  EXPECT_EQ(Lire_Sexe(a), enOrdre[1234].substr(0, 1));
  Ecrire_AnneeNaissance(a, "1777");
  Ecrire_Sexe(b, "I");
  ASSERT_TRUE(Enregistrer_Base());
  const std::string apres = base.Octets();
  ASSERT_EQ(apres.size(), avant.size());
  const size_t bloc = static_cast<size_t>(Personne::Position_BlocPersonnes(13)) - 1;
  std::string attendu = avant.substr(bloc, Personne::kTailleBloc);
  attendu.replace(33 * 60 + 13, 4, "1777");
  attendu[98 * 60] = 'I';
  EXPECT_EQ(apres.substr(bloc, Personne::kTailleBloc), attendu);
  EXPECT_EQ(apres.substr(kTailleEntete, bloc - kTailleEntete), avant.substr(kTailleEntete, bloc - kTailleEntete));
  EXPECT_EQ(apres.substr(bloc + Personne::kTailleBloc), avant.substr(bloc + Personne::kTailleBloc));
}

// The hints of a walk, whatever person they name, read nothing through the
// cache, move no block, count no read and ask the block map nothing.
TEST_F(Personnes, HintsReadMoveAndCountNothing) {
  Remplir(2500);
  for (int32_t n : {1, 150, 1210, 2499}) Lire_Sexe(n);
  int32_t changee = 150;
  Ecrire_Sexe(changee, "F");  // a block changed in the cache, not written back
  const auto cache = Personne::Blocs_Cache();
  const StatistiquesBase avant = Statistiques_Base();
  const std::string agrandie = CartePersonnes.Agrandie;
  for (int32_t n : {0, -3, 1, 150, 151, 999, 2500, 2501, 1000000, kMaxEnregistrements + 1})
    for (int etape : {0, 1, 2}) Annoncer_Personne(n, etape);
  EXPECT_EQ(Personne::Blocs_Cache(), cache);
  EXPECT_EQ(Statistiques_Base().lectures, avant.lectures);
  EXPECT_EQ(Statistiques_Base().octetsLus, avant.octetsLus);
  EXPECT_EQ(Statistiques_Base().ecritures, avant.ecritures);
  EXPECT_EQ(CartePersonnes.Agrandie, agrandie) << "no block beyond the map asked for";
  EXPECT_EQ(Lire_Sexe(changee), "F");
}

// The hints that follow a person's lists take the numbers the file holds
// there, whatever they are: records of persons and unions, numbers that
// name none or lie beyond the block maps, lists that are not in the file.
TEST_F(Personnes, HintsThroughTheListsReadMoveAndCountNothing) {
  Remplir(2500);
  const int32_t liste = Ajouter_Base(Coder_Long(2400) + Coder_Long(1) + Coder_Long(kMaxEnregistrements + 1) +
                                     std::string("\xFF\xFF\xFF\xFB", 4) + Coder_Long(3000000) + Coder_Long(0));
  struct Cas {
    int32_t personne, unions, enfants;
  } const cas[] = {{1, liste, liste}, {1201, -7, liste}, {2401, liste, 0x7FFFFFF0}};
  for (const Cas& c : cas) {
    Personne::Ecrire_Champ(c.personne, 29, c.unions);
    Personne::Ecrire_Champ(c.personne, 33, c.enfants);
  }
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  for (int32_t n : {150, 999}) Lire_Sexe(n);
  const auto personnes = Personne::Blocs_Cache();
  const auto unions = Mariage::Blocs_Cache();
  const StatistiquesBase avant = Statistiques_Base();
  const std::string agrandiePersonnes = CartePersonnes.Agrandie, agrandieUnions = CarteMariages.Agrandie;
  for (const Cas& c : cas) Annoncer_Personne(c.personne, 2);
  EXPECT_EQ(Personne::Blocs_Cache(), personnes);
  EXPECT_EQ(Mariage::Blocs_Cache(), unions);
  EXPECT_EQ(Statistiques_Base().lectures, avant.lectures);
  EXPECT_EQ(Statistiques_Base().octetsLus, avant.octetsLus);
  EXPECT_EQ(CartePersonnes.Agrandie, agrandiePersonnes);
  EXPECT_EQ(CarteMariages.Agrandie, agrandieUnions);
  EXPECT_EQ(Personne::Lire_Champ(1, 33), liste);
}

// The cache starts empty with each base: a block held for the last one is
// read again from the new one.
TEST_F(Personnes, TheBlocksOfTheLastBaseAreNotTakenForTheNext) {
  Remplir(150);
  ASSERT_EQ(Lire_Sexe(150), "H");
  base.Choisir("Autre.tv2");
  ASSERT_TRUE(base.Creer());
  while (NumeroMaxPersonne < 150) BaseDeTest::Nouvelle_Personne();
  EXPECT_EQ(Lire_Sexe(150), std::string(1, '\0'));
  Ecrire_Sexe(150, "F");
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(150), "F");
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
