// Test support of the keyword windows: a new base with persons and unions
// whose texts hold typed values, indexed as saving a person indexes them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/persons_test_support.h"
#include "platform/jobs.h"
#include "ui/keywords/fenetres_mots_cles.h"

namespace keywords_test {

class BaseMotsCles : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    persons_test::BaseTest::SetUp();
    Enregistrer_FenetresMotsCles();
    DemandeArret = false;
  }
  // A person with its text, at the end of the person order, indexed.
  static int32_t Personne(const std::string& texte, const std::string& sexe = "H", const std::string& annee = {}) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Sexe(n, sexe);
    if (!annee.empty()) Ecrire_AnneeNaissance(n, annee);
    Ecrire_TextePersonne(n, texte);
    Placer_TriPersonnes(NbPersonnesTriees, n);
    Maj_IndexPersonne(n, "", texte);
    return n;
  }
  // A union of two persons (0 for none) with its text, indexed for both.
  static int32_t Union(int32_t epoux, int32_t epouse, const std::string& texte) {
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    Ecrire_TexteMariage(m, texte);
    for (int32_t p : {epoux, epouse})
      if (p != 0) {
        Maj_UnionsPersonne(p, m, "A");
        Maj_IndexPersonne(p, "", texte);
      }
    return m;
  }
  // Makes definition d indexed, its index built from the persons' texts.
  static void Indexer(int16_t d) {
    const std::string indice = Lire_Indice(d);
    std::string code = indice.substr(1);
    Ecrire_Indice(d, indice.substr(0, 1), code, FinBase + 41);
    Construire_Index(indice.substr(0, 1));
  }
  // The definition numbers of a new base.
  static constexpr int16_t kNom = 1, kPrenom = 2, kNaissance = 3, kMariage = 4, kDeces = 5, kProfession = 6;
};

}  // namespace keywords_test
