// Test support of the chart writers: the work folder in the test's own
// folder, a fresh display list, and its lines read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/r_graphe.h"
#include "common/report_options.h"
#include "testing/test_folder.h"

namespace liste_affichage_test {

// The lines of the display list (without their CR LF), after closing it.
inline std::vector<std::string> Lignes() {
  R_GRAPHE::Fermer_ListeAffichage();
  const std::string octets = testing_support::ReadFile(R_GRAPHE::NomFichier);
  std::vector<std::string> lignes;
  size_t debut = 0;
  for (size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
    lignes.push_back(octets.substr(debut, fin - debut));
  EXPECT_EQ(debut, octets.size()) << "the last line does not end with CR LF";
  return lignes;
}

// The records after the header.
inline std::vector<std::string> Enregistrements() {
  std::vector<std::string> lignes = Lignes();
  if (!lignes.empty()) lignes.erase(lignes.begin());
  return lignes;
}

// Keeps the work folder and base name of the program and points them at a
// folder of the test; every list starts empty.
class DossierListe {
 public:
  DossierListe() : ancienDossier_(DossierTravail), ancienNom_(NomBase) {
    DossierTravail = dossier_.Path();
    NomBase = "Essai";
    R_GRAPHE::NbEnregistrements = 0;
  }
  ~DossierListe() {
    R_GRAPHE::Fermer_ListeAffichage();
    R_GRAPHE::NbEnregistrements = 0;
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
  }
  const testing_support::TestFolder& Dossier() const { return dossier_; }

 private:
  testing_support::TestFolder dossier_;
  std::string ancienDossier_, ancienNom_;
};

}  // namespace liste_affichage_test
