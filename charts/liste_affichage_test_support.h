// Test support of the chart writers: the work folder in the test's own
// folder, a fresh display list, and its lines read back.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "base/chemins.h"
#include "base/settings_general.h"
#include "charts/liste_affichage.h"
#include "charts/r_graphe.h"
#include "common/report_options.h"
#include "platform/cp1252.h"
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

// The records that start with `debut` ("\"C\"", "\"T\",\"1899"), in order.
inline std::vector<std::string> Commencant_Par(const std::vector<std::string>& enregistrements,
                                               const std::string& debut) {
  std::vector<std::string> choisis;
  for (const std::string& e : enregistrements)
    if (e.starts_with(debut)) choisis.push_back(e);
  return choisis;
}

// The texts of the "T" records, in order.
inline std::vector<std::string> Textes(const std::vector<std::string>& enregistrements) {
  std::vector<std::string> textes;
  for (const std::string& e : Commencant_Par(enregistrements, "\"T\",\""))
    textes.push_back(e.substr(5, e.find('"', 5) - 5));
  return textes;
}

// What a program (pdfinfo, pdftotext) writes on its output, as text of the
// program.
inline std::string Sortie_Programme(const std::string& programme, const std::vector<std::string>& arguments) {
  QStringList liste;
  for (const std::string& a : arguments) liste << Q(a);
  QProcess p;
  p.start(Q(programme), liste);
  if (!p.waitForFinished(30000)) return "did not finish";
  return S(QString::fromUtf8(p.readAllStandardOutput()));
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
