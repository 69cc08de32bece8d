// Test fixture of the person and marriage stores: a new base in the test's
// own folder, with the test catalogue, and a few events and documents.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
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
  }
  void TearDown() override {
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
  // A person: "SURNAME;First name;;birth day and month;death day and
  // month", its sex and birth year, the child of `pere` and `mere` (0 none).
  static int32_t Personne_Essai(const std::string& identite, const std::string& sexe = "H",
                                const std::string& naissance = "", int32_t pere = 0, int32_t mere = 0) {
    const int32_t n = Nouvelle_Personne();
    Ecrire_Identite(n, identite);
    Ecrire_Sexe(n, sexe);
    Ecrire_AnneeNaissance(n, naissance);
    if (pere) {
      Ecrire_Pere(n, pere);
      Maj_EnfantsPersonne(pere, n, "A");
    }
    if (mere) {
      Ecrire_Mere(n, mere);
      Maj_EnfantsPersonne(mere, n, "A");
    }
    return n;
  }
  // A union of its start and end years and its text, in both spouses' lists.
  static int32_t Union_Essai(int32_t epoux, int32_t epouse, const std::string& debut = "",
                             const std::string& fin = "", const std::string& texte = "") {
    const int32_t m = Nouveau_Mariage();
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    Ecrire_AnneeDebutMariage(m, debut);
    Ecrire_AnneeFinMariage(m, fin);
    if (!texte.empty()) Ecrire_TexteMariage(m, texte);
    if (epoux) Maj_UnionsPersonne(epoux, m, "A");
    if (epouse) Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // The married ancestors of `racine` over `generations` generations, made
  // generation by generation, fathers first, each with a first name of its
  // own ("P<n>", "M<n>"): the couples (father, mother) in that order.
  static std::vector<std::pair<int32_t, int32_t>> Ascendance_Mariee(int32_t racine, int generations) {
    std::vector<int32_t> generation = {racine};
    std::vector<std::pair<int32_t, int32_t>> couples;
    for (int g = 2; g <= generations; ++g) {
      std::vector<int32_t> parents;
      for (int32_t enfant : generation) {
        const int32_t pere = Personne_Essai("PERE;P" + std::to_string(NumeroMaxPersonne + 1) + ";;;", "H");
        const int32_t mere = Personne_Essai("MERE;M" + std::to_string(NumeroMaxPersonne + 1) + ";;;", "F");
        Ecrire_Pere(enfant, pere);
        Ecrire_Mere(enfant, mere);
        Maj_EnfantsPersonne(pere, enfant, "A");
        Maj_EnfantsPersonne(mere, enfant, "A");
        Union_Essai(pere, mere);
        couples.emplace_back(pere, mere);
        parents.insert(parents.end(), {pere, mere});
      }
      generation = std::move(parents);
    }
    return couples;
  }
  // Event e on a day number, with a type and a label.
  static void Evenement(int32_t e, int32_t jour, const std::string& type = "", const std::string& libelle = "") {
    if (NumeroMaxEvenement < e) NumeroMaxEvenement = e;
    NombreEvenements = NumeroMaxEvenement;
    Ecrire_EnteteEvenement(e, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    Ecrire_TexteEvenement(e, std::string(1, '\0') + libelle + std::string(1, '\0') + type);
  }
  static void Document(int32_t d, const std::string& titre, const std::string& type) {
    if (NumeroMaxDocument < d) NumeroMaxDocument = d;
    NombreDocuments = NumeroMaxDocument;
    Ecrire_Document(d, Construire_FicheDocument(0, titre, "fichier.txt", type));
  }
  // Makes the first definition of `marqueur` indexed (a new definition of
  // type `code` when the base has none) and builds its index from the texts
  // of the persons of the person order.
  static void Indexer(const std::string& marqueur, const std::string& code = "") {
    int16_t d = 1;
    while (d <= NombreMotsCles && !Lire_Indice(d).starts_with(marqueur)) ++d;
    std::string texte = d <= NombreMotsCles ? Lire_Indice(d).substr(marqueur.size()) : code;
    if (d > NombreMotsCles) NombreMotsCles = d;
    Ecrire_Indice(d, marqueur, texte, FinBase + 41);
    Construire_Index(marqueur);
  }
  // Saves the base and opens it again: everything is read from the file.
  static void Rouvrir() {
    Ouverture::Fermer_Base();
    ASSERT_TRUE(Ouverture::Ouvrir_Base());
  }

  testing_support::TestFolder dossier;

 private:
  std::string ancienOrdre_;
  RecordLayer* ancienneCouche_ = nullptr;
};

}  // namespace persons_test
