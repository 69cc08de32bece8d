// Test support: the earlier edition over the base file already open. Its
// record layer is installed with empty column maps and caches (its columns,
// lists and texts are appended at FinBase + 1), base/'s event, document,
// index and order stores stay where they are, and every list of record
// numbers is packed as the earlier edition packs it. Undone at the end.
#pragma once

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
  }
  ~CoucheTvd() {
    InstallRecordLayer(avant_);
    Choisir_Edition(Edition::Telvora2001);
  }
  CoucheTvd(const CoucheTvd&) = delete;
  CoucheTvd& operator=(const CoucheTvd&) = delete;

 private:
  RecordLayer* avant_ = nullptr;
};

}  // namespace testing_support
