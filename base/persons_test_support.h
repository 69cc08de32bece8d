// Test fixture of the person and marriage stores: a new base in the test's
// own folder, the test catalogue, and event and document readers that the
// test fills.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/base_file.h"
#include "base/marriages.h"
#include "base/ouverture.h"
#include "base/person_lists.h"
#include "base/person_texts.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "common/dates.h"
#include "common/message.h"
#include "platform/files.h"
#include "testing/test_folder.h"

namespace persons_test {

struct FauxEvenement {
  int32_t date = 0;
  std::string type, libelle;
};
struct FauxDocument {
  std::string titre, type;
};

// Events and documents of the test: those in the maps exist.
class FauxMagasins : public LecteursEvenementsDocuments {
 public:
  std::map<int32_t, FauxEvenement> evenements;
  std::map<int32_t, FauxDocument> documents;
  int32_t Position_Evenement(const int32_t& e) override { return evenements.count(e) ? 1000 + e : 0; }
  int32_t Lire_DateEvenement(const int32_t& e) override {
    auto it = evenements.find(e);
    return it == evenements.end() ? 0 : it->second.date;
  }
  std::string Libelle_TypeEvenement(const int32_t& e) override { return evenements[e].type; }
  std::string Lire_LibelleEvenement(const int32_t& e) override { return evenements[e].libelle; }
  int32_t Position_Document(const int32_t& d) override { return documents.count(d) ? 2000 + d : 0; }
  std::string Lire_TitreDocument(const int32_t& d) override { return documents[d].titre; }
  std::string Lire_TypeDocument(const int32_t& d) override { return documents[d].type; }
};

class BaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienneCouche_ = InstallRecordLayer(&Tv2RecordLayer());
    ASSERT_TRUE(Ouvrir_Catalogue(Catalogue()));
    ancienOrdre_ = OrdreDate;
    OrdreDate = "dd/mm/yyyy";
    CheminBase = dossier.File("Essai.tv2");
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Ouverture::Nouvelle_Base());
    ancienLecteurs_ = InstallerEvenementsDocuments(&magasins);
  }
  void TearDown() override {
    InstallerEvenementsDocuments(ancienLecteurs_);
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    OrdreDate = ancienOrdre_;
    Fermer_Catalogue();
    InstallRecordLayer(ancienneCouche_);
  }
  virtual std::string Catalogue() const { return testing_support::TestCataloguePath(); }
  // A new person number, counted as person creation does.
  static int32_t Nouvelle_Personne() {
    ++NbPersonnesTriees;
    return ++NumeroMaxPersonne;
  }
  static int32_t Nouveau_Mariage() { return ++NumeroMaxMariage; }
  // Saves the base and opens it again: everything is read from the file.
  static void Rouvrir() {
    Ouverture::Fermer_Base();
    ASSERT_TRUE(Ouverture::Ouvrir_Base());
  }

  testing_support::TestFolder dossier;
  FauxMagasins magasins;

 private:
  std::string ancienOrdre_;
  LecteursEvenementsDocuments* ancienLecteurs_ = nullptr;
  RecordLayer* ancienneCouche_ = nullptr;
};

}  // namespace persons_test
