// The orders, the index and the numbering over the real person, marriage
// and event stores.
#include <gtest/gtest.h>

#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "base/ranks.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "common/packed.h"

namespace {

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
