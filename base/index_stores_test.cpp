// The orders, the index and the numbering over the real person, marriage
// and event stores.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/testing_index.h"
#include "common/packed.h"
#include "platform/files.h"

namespace {

using testing_support::Numeros;

class SurLesMagasins : public persons_test::BaseTest {
 protected:
  int32_t Personne(const std::string& identite, const std::string& texte) {
    int32_t p = Nouvelle_Personne();
    Ecrire_Sexe(p, "H");
    Ecrire_Identite(p, identite);
    Ecrire_TextePersonne(p, texte);
    Placer_TriPersonnes(NbPersonnesTriees, p);
    return p;
  }
};

TEST_F(SurLesMagasins, SortingIndexingAndNumberingReadThePersons) {
  int32_t a = Personne("Roux;Paul;;;", "|Roux ¶Paul"), b = Personne("Abel;Jean;;;", "|Abel ¶Jean"),
          c = Personne("Roux;Anne;;;", "|Roux ¶Anne");
  Ecrire_Pere(a, b);
  TriPersonnesModifie = "1";
  Trier_Personnes(TriPersonnes);
  EXPECT_EQ(TriPersonnes, Coder_Long(b) + Coder_Long(c) + Coder_Long(a));

  std::string code = "BIRN";
  Ecrire_Indice(1, "|", code, FinBase + 41);
  Construire_Index("|");
  Rouvrir();
  std::vector<std::string> cles;
  std::string liste = Lire_ListeIndice(1);
  for (int32_t i = 1; i <= Nombre_Numeros(liste); ++i) {
    int32_t k = Lire_Numero(liste, i);
    cles.push_back(Lire_CleIndex(k) + ":" + std::to_string(Nombre_Numeros(Lire_ListeIndex(k))));
  }
  EXPECT_EQ(cles, (std::vector<std::string>{"ABEL:1", "ROUX:2"}));
  EXPECT_EQ(Personne_Triee(1), b);

  DeCujus1 = a;
  Numeroter_DeCujus();
  EXPECT_EQ(AscendantsDeCujus1.at(static_cast<size_t>(NumerosDeCujus1.at(static_cast<size_t>(b)))), 2);
}

// A base of 2,500 persons over more person blocks than the cache holds,
// with the values of three markers in person and union texts (some twice
// in a text, some in RTF), a person order far from the numbers with a
// person twice in it, and a fourth definition whose marker no text holds,
// saved; then `indexer` builds indexes. The bytes of the saved base.
std::string Base_Indexee(const std::string& fichier, const std::function<void()>& indexer) {
  CheminBase = fichier;
  CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  EXPECT_TRUE(Ouverture::Nouvelle_Base());
  constexpr int32_t kPersonnes = 2500;
  for (int32_t n = 1; n <= kPersonnes; ++n) {
    const int32_t p = ++NumeroMaxPersonne;
    Ecrire_Sexe(p, n % 2 ? "H" : "F");
    Ecrire_AnneeNaissance(p, std::to_string(1700 + n % 97));
    const std::string nom = "Nom" + std::to_string(n * 7919 % 300), lieu = "Lieu" + std::to_string(n % 41);
    std::string texte = "|" + nom + " Jean $" + lieu + (n % 5 == 0 ? " |" + nom : "") + (n % 7 == 0 ? " ~Mort" : "");
    if (n % 11 == 0) texte = "{\\rtf1\\ansi " + texte + "\\par}";
    if (n % 13 != 0) Ecrire_TextePersonne(p, texte);
  }
  for (int32_t m = 1; m <= kPersonnes / 4; ++m) {
    const int32_t epoux = 8 * m % kPersonnes + 1, epouse = (8 * m + 3) % kPersonnes + 1;
    ++NumeroMaxMariage;
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    if (m % 3 != 0) Ecrire_TexteMariage(m, "$Union" + std::to_string(m % 17) + " ~Ailleurs");
    Maj_UnionsPersonne(epoux, m, "A");
    Maj_UnionsPersonne(epouse, m, "A");
  }
  NbPersonnesTriees = 0;
  for (int32_t k = 0; k < kPersonnes; ++k) Placer_TriPersonnes(++NbPersonnesTriees, k * 1009 % kPersonnes + 1);
  Placer_TriPersonnes(++NbPersonnesTriees, 17);
  TriPersonnesModifie = "1";
  NombreMotsCles = 4;
  for (auto [i, marqueur, code] : {std::tuple<int16_t, const char*, const char*>{1, "|", "BIRN"},
                                   {2, "$", "BIRT"}, {3, "~", "DEAT"}, {4, "%", "NOTE"}}) {
    std::string c = code;
    Ecrire_Indice(i, marqueur, c, 0);
  }
  // Everything on the disk, the caches kept: no record waits to be written.
  Ouverture::Fermer_Fichiers();
  EXPECT_TRUE(Ouverture::Rouvrir_FichierBase());
  indexer();
  Ouverture::Fermer_Fichiers();
  BaseOuverte.clear();
  return vb::ReadAll(CheminBase);
}

TEST_F(SurLesMagasins, IndexesBuiltInOneScanInNumberOrderHaveTheBytesOfAScanPerKeywordInThePersonOrder) {
  const std::string marqueurs = "|$~%|";
  // Each definition written again, then its index built, one after the
  // other: with a union block left dirty (written back in place, the same
  // bytes) each scan reads the persons in the person order, without one in
  // the order of their numbers.
  const auto un_par_un = [&](bool sale) {
    return [&, sale] {
      if (sale) Ecrire_Epoux(1, Lire_Epoux(1));
      ASSERT_EQ(Records().Fiches_AuDisque(), !sale);
      for (char m : marqueurs) Indexer(std::string(1, m));
    };
  };
  // What the scans found.
  const auto cles = [](int16_t d) {
    std::vector<std::string> v;
    for (int32_t k : Numeros(Lire_ListeIndice(d))) v.push_back(Lire_CleIndex(k));
    return v;
  };
  const std::string reference = Base_Indexee(dossier.File("ordre.tv2"), [&] {
    un_par_un(true)();
    EXPECT_EQ(cles(1).size(), 300u);
    EXPECT_EQ(cles(2).size(), 41u + 17u);
    EXPECT_EQ(cles(3), (std::vector<std::string>{"AILLEURS", "MORT"}));
    EXPECT_TRUE(cles(4).empty());
  });
  EXPECT_EQ(Base_Indexee(dossier.File("numeros.tv2"), un_par_un(false)), reference);
  EXPECT_EQ(Base_Indexee(dossier.File("une_lecture.tv2"), [&] { Construire_Indexes(marqueurs); }), reference);
}

TEST_F(SurLesMagasins, EventsGoInByTheirStoredDates) {
  Evenement(1, 100);
  Evenement(2, 300);
  NombreEvenements = 0;
  Inserer_Evenement(2);
  Inserer_Evenement(1);
  Evenement(3, 200);
  NombreEvenements = 2;
  Inserer_Evenement(3);
  EXPECT_EQ(TriEvenements, Coder_Long(1) + Coder_Long(3) + Coder_Long(2));
}

}  // namespace
