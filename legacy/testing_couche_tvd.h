// Test support: the earlier edition over the base file already open. Its
// record layer is installed with empty column maps and caches (its columns,
// lists and texts are appended at FinBase + 1), base/'s event, document,
// index and order stores are emptied and take the layer's geometry, and
// every list of record numbers is packed as the earlier edition packs it.
// The base must hold no event, document, index entry or sorted record yet
// (a new base). Undone at the end.
#pragma once

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "legacy/colonnes.h"
#include "legacy/listes.h"
#include "legacy/record_layer_tvd.h"
#include "legacy/textes.h"

namespace testing_support {

class CoucheTvd {
 public:
  CoucheTvd() {
    Choisir_Edition(Edition::Telvora99);
    legacy::Vider_Cartes();
    legacy::Initialiser_Colonnes();
    legacy::Vider_CachesListes();
    legacy::Vider_CachesTextes();
    avant_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    Vider_Magasins();
  }
  ~CoucheTvd() {
    InstallRecordLayer(avant_);
    Choisir_Edition(Edition::Telvora2001);
    Vider_Magasins();
  }
  CoucheTvd(const CoucheTvd&) = delete;
  CoucheTvd& operator=(const CoucheTvd&) = delete;

 private:
  static void Vider_Magasins() {
    NombreEvenements = NumeroMaxEvenement = NombreDocuments = NumeroMaxDocument = 0;
    NombreEntreesIndex = 0;
    NbPersonnesTriees = 0;
    ::Initialiser_Tris();
    ::Initialiser_Index();
    ::Initialiser_Evenements();
    ::Initialiser_Documents();
  }
  RecordLayer* avant_ = nullptr;
};

}  // namespace testing_support
