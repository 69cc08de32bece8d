// Test support: the earlier edition in place of the current edition's base
// a test has open. A new .tvd base is created beside it (its name with the
// extension .tvd) through the installed record layer, as Telvora99 creates
// one: its header, keyword definitions, empty maps and stores, the new
// base's data keywords. `Rouvrir()` saves the base and opens it again, so
// that everything is read back from the file. Undone at the end: the
// current edition's layer and edition, its base path, base/'s stores
// emptied for the current geometry (the .tv2 base is left closed).
#pragma once

#include <string>

#include "base/base_file.h"
#include "base/documents.h"
#include "base/events.h"
#include "base/index.h"
#include "base/journal.h"
#include "base/orders.h"
#include "base/record_layer.h"
#include "common/edition.h"
#include "legacy/base_tvd.h"
#include "legacy/record_layer_tvd.h"
#include "platform/files.h"

namespace testing_support {

class CoucheTvd {
 public:
  CoucheTvd() : chemin_(CheminBase), journal_(CheminJournal) {
    FichierBase().Close();
    Choisir_Edition(Edition::Telvora99);
    avant_ = InstallRecordLayer(&legacy::Tvd_RecordLayer());
    const size_t point = chemin_.rfind('.');
    CheminBase = (point == std::string::npos ? chemin_ : chemin_.substr(0, point)).append(".tvd");
    CheminJournal = legacy::Chemin_Journal(CheminBase);
    creee_ = ::Nouvelle_Base();
  }
  ~CoucheTvd() {
    FichierBase().Close();
    BaseOuverte.clear();
    BaseModifiee = " ";
    InstallRecordLayer(avant_);
    Choisir_Edition(Edition::Telvora2001);
    CheminBase = chemin_;
    CheminJournal = journal_;
    NombreEvenements = NumeroMaxEvenement = NombreDocuments = NumeroMaxDocument = 0;
    NombreEntreesIndex = 0;
    NbPersonnesTriees = 0;
    ::Initialiser_Tris();
    ::Initialiser_Index();
    ::Initialiser_Evenements();
    ::Initialiser_Documents();
  }
  CoucheTvd(const CoucheTvd&) = delete;
  CoucheTvd& operator=(const CoucheTvd&) = delete;

  // Whether the new base was created (a test asserts it).
  bool Creee() const { return creee_; }
  // Saves the base (its close writes what changed) and opens it again.
  static bool Rouvrir() {
    ::Fermer_Base();
    return ::Ouvrir_Base();
  }

 private:
  std::string chemin_, journal_;
  RecordLayer* avant_ = nullptr;
  bool creee_ = false;
};

}  // namespace testing_support
