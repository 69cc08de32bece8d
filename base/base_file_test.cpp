#include "base/base_file.h"

#include <gtest/gtest.h>

#include "base/keywords.h"
#include "base/person_texts.h"
#include "base/testing_base.h"
#include "common/packed.h"

using testing_support::BaseDeTest;

namespace {

std::string Octets(std::initializer_list<int> valeurs) {
  std::string s;
  for (int v : valeurs) s += static_cast<char>(v);
  return s;
}

int32_t Long_En(const std::string& fichier, size_t position) {
  return Decoder_Long(std::string_view(fichier).substr(position - 1, 4));
}

TEST(NouvelleBase, LayoutOfDirectoryDefinitionsAndSurnameIndex) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  EXPECT_EQ(FinBase, 1144);
  EXPECT_EQ(NombreMotsCles, 11);
  std::string f = base.Octets();
  ASSERT_EQ(f.size(), 1144u);
  // The header stays zero until the first save; the directory is written zero.
  EXPECT_EQ(f.substr(0, 700), std::string(700, '\0'));
  EXPECT_EQ(f.substr(700, 40), Octets({0x7C, 0x42, 0x49, 0x52, 0x4E, 0xFF, 0x00, 0x00, 0x02, 0xE5, 0x23}) + std::string(29, ' '));
  EXPECT_EQ(f.substr(740, 4), std::string(4, '\0'));  // the empty surname list
  EXPECT_EQ(f.substr(744, 40), "¶FNAM#" + std::string(34, ' '));
  EXPECT_EQ(f.substr(784, 40), "$BIRT#" + std::string(34, ' '));
  EXPECT_EQ(f.substr(1104, 40), "²OTHR#" + std::string(34, ' '));
  EXPECT_EQ(BaseModifiee, "1");
}

TEST(NouvelleBase, FirstSaveWritesHeaderAndDirectory) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  ModeTri = "2";
  MotClePrenom.clear();
  MotCleNom.clear();
  Fermer_Base();
  std::string f = base.Octets();
  EXPECT_EQ(f.substr(0, 30), "[Telvora Version 2001.0]      ");
  EXPECT_EQ(Long_En(f, 31), 1144);
  EXPECT_EQ(f[47], '2');
  EXPECT_EQ(f.substr(48, 2), Octets({0, 11}));
  EXPECT_EQ(f[101], '0');   // an empty first-name keyword is stored as "0"
  EXPECT_EQ(f[102], '\0');  // an empty surname keyword stays zero
  EXPECT_EQ(Long_En(f, 104), 501);
  // Every map position is 0 with every count at 0.
  for (size_t p : {73, 77, 81, 85, 89, 93, 97, 154}) EXPECT_EQ(Long_En(f, p), 0) << p;
  // Data keywords: persons "\" (shown " "), "°" and "^" (shown "1"), then
  // empty slots; marriages "¤" (shown "1"). An empty slot's flag was never set.
  std::string individus = "\\ °1^1", mariages = "¤1";
  for (int k = 4; k <= 10; ++k) individus += std::string(" ") + '\0';
  for (int k = 2; k <= 10; ++k) mariages += std::string(" ") + '\0';
  EXPECT_EQ(f.substr(108, 20), individus);
  EXPECT_EQ(f.substr(128, 20), mariages);
  EXPECT_EQ(f[148], '0');
  EXPECT_EQ(f.substr(149, 4), std::string(4, '\0'));
  // Directory entries: definition 1 at 701, then 745 + 40 per definition.
  EXPECT_EQ(Long_En(f, 501), 701);
  for (int n = 2; n <= 11; ++n) EXPECT_EQ(Long_En(f, 501 + 4 * (n - 1)), 745 + 40 * (n - 2)) << n;
  EXPECT_EQ(f.substr(544, 156), std::string(156, '\0'));
  EXPECT_EQ(f.size(), 1144u);
  EXPECT_FALSE(vb::FileExists(CheminJournal));
}

TEST(EnteteBase, TitleDocumentAndRoundTrip) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  DocumentTitre = 12;
  ModeTri = "1";
  MotClePrenom = "¶";
  MotCleNom = "|";
  std::string ecrit = Construire_Entete();
  EXPECT_EQ(ecrit.substr(148, 5), Octets({'1', 0, 0, 0, 12}));
  Fermer_Base();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(DocumentTitre, 12);
  EXPECT_EQ(ModeTri, "1");
  EXPECT_EQ(MotClePrenom, "¶");
  EXPECT_EQ(MotCleNom, "|");
  EXPECT_EQ(CodesDonneesIndividu[2], "°");
  EXPECT_EQ(AffichageDonneesIndividu[2], "1");
  EXPECT_EQ(CodesDonneesMariage[1], "¤");
  EXPECT_EQ(Construire_Entete(), base.Octets().substr(0, 500));
}

// A map that grew is appended whole at FinBase + 1; one that did not is
// rewritten where it is.
TEST(CartesBlocs, GrownMapIsAppendedOthersRewrittenInPlace) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  int32_t n = BaseDeTest::Nouvelle_Personne();
  Ecrire_Sexe(n, "H");
  ASSERT_TRUE(Enregistrer_Base());
  std::string f1 = base.Octets();
  int32_t carte1 = Long_En(f1, 73);
  EXPECT_EQ(Long_En(f1, 31), static_cast<int32_t>(f1.size()));
  EXPECT_GT(carte1, 1144 + 6000);  // after the new block
  EXPECT_EQ(Long_En(f1, carte1), 1145);  // entry 1: the block

  Ecrire_Sexe(n, "F");
  ASSERT_TRUE(Enregistrer_Base());
  std::string f2 = base.Octets();
  EXPECT_EQ(Long_En(f2, 73), carte1);  // in place
  EXPECT_EQ(f2.size(), f1.size());

  while (NumeroMaxPersonne < 101) Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "I");
  ASSERT_TRUE(Enregistrer_Base());
  std::string f3 = base.Octets();
  int32_t carte3 = Long_En(f3, 73);
  EXPECT_GT(carte3, static_cast<int32_t>(f2.size()));  // appended anew
  EXPECT_EQ(Long_En(f3, carte3), 1145);
  EXPECT_EQ(Long_En(f3, carte3 + 4), static_cast<int32_t>(f2.size()) + 1);  // block 2 appended first
}

// The base file is read through a mapping: a read made after each kind of
// write of the store, at the same positions, gives the new bytes.
TEST(LecturesBase, SeeEveryKindOfWrite) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  while (NumeroMaxPersonne < 300) Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
  ASSERT_TRUE(Enregistrer_Base());
  const int32_t bloc = Personne::Position_BlocPersonnes(1);
  ASSERT_EQ(Lire_Base(bloc, 1), "H");

  // A block written back in place.
  int32_t n = 1;
  Ecrire_Sexe(n, "F");
  Personne::Ecrire_Personnes();
  EXPECT_EQ(Lire_Base(bloc, 1), "F");

  // Texts appended far past what was mapped, one read right after its write.
  const int32_t loin = Ajouter_Base(std::string(3 << 20, 'x'));
  EXPECT_EQ(Lire_Base(loin + (3 << 20) - 2, 4), std::string("xx\0\0", 4));
  // The same into the caller's bytes, and before the first byte.
  char octets[4] = {'-', '-', '-', '-'};
  Lire_BaseDans(loin + (3 << 20) - 2, octets, 4);
  EXPECT_EQ(std::string(octets, 4), std::string("xx\0\0", 4));
  Lire_BaseDans(0, octets, 4);
  EXPECT_EQ(std::string(octets, 4), std::string(4, '\0'));
  Personne::Ecrire_TextePersonne(n, "|Martin ¶Jean");
  Personne::Ecrire_Identite(n, "Martin;Jean");
  Personne::Vider_CachesTextes();
  EXPECT_EQ(Personne::Lire_TextePersonne(n), "|Martin ¶Jean");
  EXPECT_EQ(Personne::Lire_Prenom(n), "Jean");

  // Saved and opened again.
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Sexe(n), "F");
  EXPECT_EQ(Personne::Lire_Nom(n), "Martin");

  // Written in place, then replayed from the journal at the next open: the
  // last save comes back.
  Ecrire_Sexe(n, "I");
  Personne::Ecrire_Personnes();
  EXPECT_EQ(Lire_Base(bloc, 1), "I");
  FichierBase().Close();
  BaseOuverte.clear();
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(Lire_Base(bloc, 1), "F");
  EXPECT_EQ(Lire_Sexe(n), "F");
}

TEST(CartesBlocs, AMapShorterThanItsCountIsCompletedAndAppended) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  Ecrire_Sexe(BaseDeTest::Nouvelle_Personne(), "H");
  NumeroMaxPersonne = 250;  // persons 2 to 250 given numbers, never written
  ASSERT_TRUE(Enregistrer_Base());
  ASSERT_TRUE(Ouvrir_Base());
  EXPECT_EQ(CartePersonnes.Entrees.size(), 12u);
  EXPECT_EQ(Lire_Numero(CartePersonnes.Entrees, 2), 0);
  EXPECT_EQ(Lire_Numero(CartePersonnes.Entrees, 3), 0);
  int32_t p = 150;
  EXPECT_EQ(Lire_Sexe(p), std::string(1, '\0'));
}

TEST(Ecrire_Liste, WritesEachEntryAndLeavesThePosition) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  int32_t position = 900;
  Ecrire_Liste(position, "");
  EXPECT_EQ(base.Octets().substr(899, 12), Lire_Base(900, 12));
  std::string avant = base.Octets();
  Ecrire_Liste(position, Coder_Long(7) + Coder_Long(9) + Coder_Long(501));
  EXPECT_EQ(position, 900);
  std::string apres = base.Octets();
  EXPECT_EQ(apres.substr(899, 12), Octets({0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 1, 0xF5}));
  EXPECT_EQ(apres.substr(0, 899), avant.substr(0, 899));
  EXPECT_EQ(apres.substr(911), avant.substr(911));
}

TEST(Valider_Journal, FlagsTakeTheLengthOfTheCounts) {
  BaseDeTest base;
  ASSERT_TRUE(base.Creer());
  NumeroMaxPersonne = 250;
  NombreEntreesIndex = 0;
  NumeroMaxEvenement = 1001;
  CartePersonnes.Agrandie = "1";
  Valider_Journal();
  EXPECT_EQ(CartePersonnes.Journalises, "   ");
  EXPECT_EQ(CarteIndex.Journalises, "");
  EXPECT_EQ(CarteEvenements.Journalises, "  ");
  EXPECT_EQ(CartePersonnes.Agrandie, " ");
  EXPECT_EQ(LongueurJournal, 0);
}

}  // namespace
