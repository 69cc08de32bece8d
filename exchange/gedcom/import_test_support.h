// Test support of the GEDCOM import: a test folder with the French
// catalogue, a GEDCOM file written there and imported into famille.tv2.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/base_file.h"
#include "base/chemins.h"
#include "base/ouverture.h"
#include "base/record_layer.h"
#include "base/settings_general.h"
#include "base/testing_base.h"
#include "common/charsets.h"
#include "common/dates.h"
#include "common/message.h"
#include "exchange/gedcom/importer_gedcom.h"
#include "platform/files.h"
#include "platform/jobs.h"
#include "testing/scripted_messages.h"

namespace testing_support {

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Ouvrir_Catalogue(FrenchCataloguePath()));
    DossierTravail = base.dossier.Path();
    ancienOrdre_ = OrdreDate;
    OrdreDate = "dd/mm/yyyy";
    JeuCaracteres = "1";
    LiensImmediats = false;
    SecondePasseEntiere = false;
    messages.AllowAnyMsgBox(vb::vbNo);
  }
  void TearDown() override {
    if (vb::Jobs().Visible()) vb::Jobs().End();
    OrdreDate = ancienOrdre_;
    JeuCaracteres = "1";
    LiensImmediats = false;
    SecondePasseEntiere = false;
    Fermer_Catalogue();
  }
  // The lines joined by CR LF (a last CR LF included) as a file's bytes.
  static std::string Lignes(std::initializer_list<const char*> lignes, const std::string& fin = "\r\n") {
    std::string t;
    for (const char* l : lignes) t += std::string(l) + fin;
    return t;
  }
  // Writes the bytes as famille.ged and imports them into famille.tv2.
  bool Importer(const std::string& octets, const std::string& nom = "famille.ged") {
    CheminGedcom = base.dossier.File(nom);
    WriteFile(CheminGedcom, octets);
    base.Choisir("famille.tv2");
    NomBase = "famille";
    return Importer_Gedcom();
  }
  std::string Fichier(const std::string& nom) const { return base.dossier.File(nom); }

  BaseDeTest base{"famille.tv2"};
  ScriptedMessages messages;

 private:
  std::string ancienOrdre_;
};

}  // namespace testing_support
