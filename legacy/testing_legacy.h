// Test support of the earlier edition: an empty file in the test's folder
// opened as the base file, with a new base's memory state (FinBase 3573,
// every map NUL, every cache empty, no event, document, index entry or
// sorted record).
#pragma once

#include <string>

#include "base/base_file.h"
#include "base/journal.h"
#include "base/ouverture.h"
#include "base/personne.h"
#include "base/reference_numbering.h"
#include "base/settings_base.h"
#include "base/stored_text.h"
#include "legacy/colonnes.h"
#include "legacy/format.h"
#include "legacy/listes.h"
#include "legacy/textes.h"
#include "platform/files.h"
#include "testing/test_folder.h"

// The resets of base/'s shared stores (base/orders.h, index.h, events.h,
// documents.h), named here alone: the tests of the column store use the
// legacy namespace, whose block lookups bear those headers' names.
void Initialiser_Tris();
void Initialiser_Index();
void Initialiser_Evenements();
void Initialiser_Documents();

namespace testing_support {

class BaseColonnesDeTest {
 public:
  BaseColonnesDeTest() {
    CheminBase = dossier.File("Essai.tvd");
    CheminJournal = Ouverture::Chemin_Journal(CheminBase);
    FichierBase().Open(CheminBase);
    FinBase = legacy::kFinBaseNouvelle;
    NbPersonnesTriees = NumeroMaxPersonne = NumeroMaxMariage = 0;
    NombreEvenements = NumeroMaxEvenement = NombreDocuments = NumeroMaxDocument = 0;
    NombreEntreesIndex = 0;
    LongueurJournal = 0;
    BaseModifiee = " ";
    DonneesModifiees = " ";
    DeCujus1 = DeCujus2 = 0;
    RecalculDeCujus1 = RecalculDeCujus2 = 0;
    NumerosDeCujus1.assign(1, 0);
    NumerosDeCujus2.assign(1, 0);
    legacy::Vider_Cartes();
    legacy::Initialiser_Colonnes();
    legacy::Vider_CachesListes();
    legacy::Vider_CachesTextes();
    Initialiser_Tris();
    Initialiser_Index();
    Initialiser_Evenements();
    Initialiser_Documents();
    Oublier_Incidents();
  }
  ~BaseColonnesDeTest() {
    FichierBase().Close();
    BaseModifiee = " ";
    DeCujus1 = DeCujus2 = 0;
  }
  std::string Octets() const { return ReadFile(CheminBase); }
  TestFolder dossier;
};

}  // namespace testing_support
