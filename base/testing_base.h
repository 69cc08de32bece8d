// Test support of the base file: a new base in the test's own folder, with
// the current edition's record layer installed.
#pragma once

#include <string>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/notifications.h"
#include "base/ouverture.h"
#include "base/personne.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "platform/files.h"
#include "testing/test_folder.h"

namespace testing_support {

class BaseDeTest {
 public:
  explicit BaseDeTest(const std::string& nom = "Essai.tv2") {
    InstallRecordLayer(&Tv2RecordLayer());
    HistoriqueBases = {};
    Choisir(nom);
  }
  ~BaseDeTest() {
    AvantEcritureDisque = nullptr;
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
  }
  // Makes `nom` (in the test folder) the base the next open or creation works on.
  void Choisir(const std::string& nom) {
    CheminBase = dossier.File(nom);
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
  }
  bool Creer() { return Nouvelle_Base(); }
  // Gives the new persons their number and counts them, as person creation does.
  static int32_t Nouvelle_Personne() {
    ++NbPersonnesTriees;
    return ++NumeroMaxPersonne;
  }
  std::string Octets() const { return ReadFile(CheminBase); }
  TestFolder dossier;
};

}  // namespace testing_support
