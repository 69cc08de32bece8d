// Test fixture of the ancestor and descendant searches: a new base with the
// French catalogue, the work folder in the test's folder, and helpers that
// make persons and families.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/chemins.h"
#include "base/persons_test_support.h"
#include "base/settings_general.h"
#include "common/edition.h"
#include "common/packed.h"
#include "common/report_options.h"
#include "platform/jobs.h"
#include "testing/test_folder.h"

namespace asc_desc_test {

class Famille : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    BaseTest::SetUp();
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    Implexe = 1;
    ModeSite = 0;
    DemandeArret = false;
  }
  void TearDown() override {
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    PersonneRapport = 0;
    Implexe = 0;
    DemandeArret = false;
    BaseTest::TearDown();
  }
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }

  // A new person: surname, first name, sex and birth year.
  static int32_t Personne(const std::string& nom, const std::string& prenom, const std::string& sexe,
                          const std::string& annee = "") {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, nom + ";" + prenom + ";;;");
    Ecrire_Sexe(n, sexe);
    if (!annee.empty()) Ecrire_AnneeNaissance(n, annee);
    return n;
  }
  // The father and mother of `enfant` (0: none), the child added at the end
  // of each parent's child list.
  static void Parents(int32_t enfant, int32_t pere, int32_t mere) {
    if (pere) Ecrire_Pere(enfant, pere);
    if (mere) Ecrire_Mere(enfant, mere);
    for (int32_t p : {pere, mere}) {
      if (p == 0) continue;
      const std::string enfants = Lire_EnfantsPersonne(p);
      bool deja = false;
      for (int32_t k = 1; k <= Nombre_NumerosListe(enfants); ++k) deja = deja || Lire_NumeroListe(enfants, k) == enfant;
      if (!deja) Ecrire_EnfantsPersonne(p, enfants + Coder_NumeroListe(enfant));
    }
  }
  // A new union of `epoux` and `epouse`, added at the end of both union
  // lists, with its text (day, month and place markers) and start year.
  static int32_t Union(int32_t epoux, int32_t epouse, const std::string& texte = "", const std::string& annee = "") {
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    if (!texte.empty()) Ecrire_TexteMariage(m, texte);
    if (!annee.empty()) Ecrire_AnneeDebutMariage(m, annee);
    Maj_UnionsPersonne(epoux, m, "A");
    Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // Three men of one line, each the son of the one before, born in 1800,
  // 1830 and 1860: grandfather, father and son.
  struct Lignee {
    int32_t grandPere, pere, fils;
  };
  static Lignee Trois_Generations() {
    const Lignee l{Personne("Martin", "Pierre", "H", "1800"), Personne("Martin", "Paul", "H", "1830"),
                   Personne("Martin", "Jean", "H", "1860")};
    Parents(l.pere, l.grandPere, 0);
    Parents(l.fils, l.pere, 0);
    return l;
  }
  // Every ancestor of `p` over `generations` generations is a new person,
  // made father first, depth first.
  static void Pedigree(int32_t p, int generations) {
    if (generations <= 1) return;
    const int32_t pere = Personne("Pere", "G" + std::to_string(generations), "H");
    const int32_t mere = Personne("Mere", "G" + std::to_string(generations), "F");
    Parents(p, pere, mere);
    Pedigree(pere, generations - 1);
    Pedigree(mere, generations - 1);
  }

 private:
  std::string ancienDossier_, ancienNom_;
};

}  // namespace asc_desc_test
