// Test support of the earlier edition's reorganisation: a new .tvd base in
// the test's folder, with its record layer, its packing of lists, the test
// catalogue and the edition's reorganisation installed; helpers that make
// persons, unions, events, documents and an index through the accessors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/keywords.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "base/settings_base.h"
#include "base/settings_general.h"
#include "common/dates.h"
#include "common/edition.h"
#include "common/message.h"
#include "legacy/base_tvd.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/reorganisation_tvd.h"
#include "maintenance/reorganisation.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/test_folder.h"

namespace testing_support {

class BaseReorgTvd : public ::testing::Test {
 protected:
  void SetUp() override {
    coucheAvant_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Choisir_Edition(Edition::Telvora99);
    editionAvant_ = R_REORG::Installer_EditionReorg(&legacy::EditionReorgTvd());
    ASSERT_TRUE(Ouvrir_Catalogue(TestCataloguePath()));
    ordreDate_ = OrdreDate;
    OrdreDate = "dd/mm/yyyy";
    HistoriqueBases = {};
    CheminBase = dossier.File("Essai.tvd");
    CheminJournal = legacy::Chemin_Journal(CheminBase);
    ASSERT_TRUE(Nouvelle_Base());
  }
  void TearDown() override {
    AvantEcritureDisque = nullptr;
    R_REORG::TamponReorg = 1 << 20;
    if (vb::Jobs().Visible()) vb::Jobs().End();
    vb::Jobs().SetCancelEnabled(true);
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    TriPersonnesModifie = TriDocumentsModifie = TriEvenementsModifie = " ";
    PersonneAffichee = DeCujus1 = DeCujus2 = 0;
    OrdreDate = ordreDate_;
    Fermer_Catalogue();
    R_REORG::Installer_EditionReorg(editionAvant_);
    InstallRecordLayer(coucheAvant_);
    Choisir_Edition(Edition::Telvora2001);
  }

  static int32_t Nouvelle_Personne() {
    ++NbPersonnesTriees;
    const int32_t ancien = NumeroMaxPersonne++;
    Maj_DebordementPersonnes(ancien);
    return NumeroMaxPersonne;
  }
  // A person ("SURNAME;First name;;birth day-month;death day-month"), its
  // sex and birth year, the child of `pere` and `mere` (0: none).
  static int32_t Personne(const std::string& identite, const std::string& sexe = "H",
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
  static int32_t Union(int32_t epoux, int32_t epouse, const std::string& debut = "", const std::string& texte = "") {
    const int32_t m = ++NumeroMaxMariage;
    Ecrire_Epoux(m, epoux);
    Ecrire_Epouse(m, epouse);
    Ecrire_AnneeDebutMariage(m, debut);
    if (!texte.empty()) Ecrire_TexteMariage(m, texte);
    if (epoux) Maj_UnionsPersonne(epoux, m, "A");
    if (epouse) Maj_UnionsPersonne(epouse, m, "A");
    return m;
  }
  // Event v on a day number, with its place, label and type; in the event
  // order after the others.
  static void Evenement(int32_t v, int32_t jour, const std::string& type, const std::string& libelle = "",
                        const std::string& lieu = "") {
    if (NumeroMaxEvenement < v) NumeroMaxEvenement = v;
    Ecrire_EnteteEvenement(v, Construire_EnteteEvenement(jour, 0, 0, 0, 0));
    Ecrire_TexteEvenement(v, lieu + std::string(1, '\0') + libelle + std::string(1, '\0') + type);
    TriEvenements += Coder_NumeroListe(v);
    NombreEvenements = Nombre_NumerosListe(TriEvenements);
    TriEvenementsModifie = "1";
  }
  static void Document(int32_t d, const std::string& titre, const std::string& type = "") {
    if (NumeroMaxDocument < d) NumeroMaxDocument = d;
    Ecrire_Document(d, Construire_FicheDocument(0, titre, "doc" + std::to_string(d) + ".jpg", type));
    TriDocuments += Coder_NumeroListe(d);
    NombreDocuments = Nombre_NumerosListe(TriDocuments);
    TriDocumentsModifie = "1";
  }
  // The person order, as given.
  static void Ordre(const std::vector<int32_t>& personnes) {
    TriPersonnes.clear();
    for (int32_t p : personnes) TriPersonnes += Coder_NumeroListe(p);
    NbPersonnesTriees = static_cast<int32_t>(personnes.size());
    TriPersonnesModifie = "1";
  }
  // The index of the surname definition (the first, "|"), built from the
  // persons' texts.
  static void Indexer() { Construire_Index("|"); }
  // Saved and opened again: everything is read from the file.
  static void Rouvrir() {
    Fermer_Base();
    ASSERT_TRUE(Ouvrir_Base());
  }
  // The renumbering and the whole copy, the work file completed; its bytes.
  std::string Copier(R_REORG::EtatReorg& e) {
    R_REORG::Renumeroter(e);
    legacy::Recopier_BaseTvd(e);
    return vb::ReadAll(e.CheminReorg);
  }

  TestFolder dossier;

 private:
  RecordLayer* coucheAvant_ = nullptr;
  R_REORG::EditionReorg* editionAvant_ = nullptr;
  std::string ordreDate_;
};

}  // namespace testing_support
