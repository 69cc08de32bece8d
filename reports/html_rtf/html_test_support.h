// Test fixture of the HTML writers: a new base "Essai" whose work folder is
// the test's folder, the French catalogue, today fixed at 17/12/2026 and the
// report options cleared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/chemins.h"
#include "base/persons_test_support.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/report_options.h"
#include "platform/runtime.h"
#include "reports/html_rtf/r_html.h"

namespace html_test {

class HtmlTest : public persons_test::BaseTest {
 protected:
  void SetUp() override {
    persons_test::BaseTest::SetUp();
    ancienDossier_ = DossierTravail;
    ancienNom_ = NomBase;
    DossierTravail = dossier.Path();
    NomBase = "Essai";
    vb::FixToday(vb::DateSerial(2026, 12, 17));
    ModeSite = 0;
    ListeRapide = 0;
    FichesDocuments = 0;
    FichesEvenements = 0;
    Auteur.clear();
    DocumentTitre = 0;
    CouleurCadreHomme = 16776960;
    CouleurCadreFemme = 65535;
    CouleurCadreIndetermine = 12632256;
    TitreRapport = "Essai";
  }
  void TearDown() override {
    for (FichierHtml* f : {&Htm86(), &Htm87(), &Htm88(), &Htm89()}) f->Abandonner();
    vb::FreeToday();
    DossierTravail = ancienDossier_;
    NomBase = ancienNom_;
    ModeSite = 0;
    persons_test::BaseTest::TearDown();
  }
  std::string Catalogue() const override { return testing_support::FrenchCataloguePath(); }

  // Document d with its fields (comment: a text stored in the base).
  static void Document_Complet(int32_t d, const std::string& titre, const std::string& fichier,
                               const std::string& type = "", const std::string& commentaire = "") {
    if (NumeroMaxDocument < d) NumeroMaxDocument = d;
    NombreDocuments = NumeroMaxDocument;
    int32_t position = 0;
    if (!commentaire.empty()) {
      position = FinBase + 1;
      Ecrire_TexteBase(position, commentaire);
    }
    Ecrire_Document(d, Construire_FicheDocument(position, titre, fichier, type));
  }
  std::string Site(const std::string& nom) const { return Dossier_Site() + nom; }
  static std::string Lire(const std::string& chemin) { return testing_support::ReadFile(chemin); }

 private:
  std::string ancienDossier_, ancienNom_;
};

}  // namespace html_test
